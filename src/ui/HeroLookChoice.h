#pragma once
// The look a world's runners of one level wear. Once the player owns at
// least kMinOwned runners of a level, the gallery offers the runner choice
// with that level's show models of the first worlds as candidates; the
// chosen one is kept per world and level ("Fac_{0}_HeroLook_{1}": the world
// the look comes from, -1 for the world's own), shown in the gallery and worn
// by the runners of that level on the track.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/EventManager.h"
#include "framework/QvSingleton.h"
#include "framework/Signal.h"
#include "persist/CfgKeys.h"

namespace pinloop {

class FactoryInfo;
struct UIEventHeroSelected;

class HeroLookChoice : public QvSingleton<HeroLookChoice> {
 public:
  static constexpr int kMinOwned = 3;
  static constexpr int kOwnLook = -1;

  HeroLookChoice();
  ~HeroLookChoice() override;
  HeroLookChoice(const HeroLookChoice&) = delete;
  HeroLookChoice& operator=(const HeroLookChoice&) = delete;

  // Worlds 1..range whose show model of `level` is not one of an earlier
  // world's, in order: the candidates' sources, slot by slot.
  static std::vector<int> CandidateWorlds(int level, int range);

  IntCfgKey& LookKey(int facID, int level);
  // The world whose runner of `level` world facID shows; facID itself when
  // nothing was chosen.
  int LookWorld(int facID, int level);
  // Model names, under "ShowHero/" and "Hero/".
  std::string ShowPrefab(int facID, int level);
  std::string RunnerPrefab(int facID, int level, const std::string& own);

  // The world owns enough runners of `level` and there is more than one look.
  bool CanChoose(const FactoryInfo& world, int level, int range);
  // Opens the runner choice for the world's runners of `level`.
  void Offer(const FactoryInfo& world, int level);

  // (world, level) whose look was just chosen.
  Signal<int, int> mOnLookChanged;

 private:
  struct Offered {
    int facID;
    int level;
    std::vector<int> worlds;
  };
  void OnHeroSelected(const UIEventHeroSelected& e);
  // The views of the world's placed runners of that level are rebuilt.
  static void ReloadRunners(int facID, int level);

  std::map<std::pair<int, int>, std::unique_ptr<IntCfgKey>> mKeys;
  std::optional<Offered> mOffered;
  ListenerHandle mListener;
};

}  // namespace pinloop
