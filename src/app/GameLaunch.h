#pragma once
// The game's launcher: its tuning, its frame rate, its enabled services, its
// tables, its start-up logic (worlds, automatic player, debug entries) and
// its per-frame drive of the world data.

#include "app/Launch.h"
#include "game/economy/GameTuning.h"

namespace pinloop {

class FactoryInfo;

class GameLaunch : public Launch<GameLaunch> {
 public:
  static constexpr int kFrameRate = 60;

  // The designer's values; the worlds take a copy when they are created.
  GameTuning mTuning;

 protected:
  void OnVersionInit(const std::string& ver) override;
  void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) override;
  void OnPreInit() override;
  void OnProcessRefDatas(std::vector<engine::Routine>& coList) override;
  void OnInitLogic() override;
  void OnLogicUpdate() override;

 private:
  void RegisterAutoActions();
  void RegisterDebugEntries();
  // The automatic player saves for a layout / income upgrade within reach.
  bool SavingForLayout(FactoryInfo& world);
  bool SavingForIncome(FactoryInfo& world);
};

}  // namespace pinloop
