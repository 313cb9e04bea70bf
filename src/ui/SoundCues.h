#pragma once
// Turns what happens in the game into sounds: the music bed from the moment
// the game is Ready, a click for every button, and a short sound for coins
// earned, runners bought and merged, track upgrades, worlds unlocked and
// adverts paid. Everything goes through the data manager's sound and music
// entries, so the player's switches decide. Nothing sounds before the game
// is Ready: the first world is unlocked and given its first runner while
// the loading screen is still up.

#include "engine/Object.h"
#include "framework/Events.h"
#include "framework/QvSingleton.h"
#include "framework/Signal.h"
#include "persist/GameStatus.h"

namespace pinloop {

class QvButton;

class SoundCues : public QvSingletonMonoBehavior<SoundCues> {
 public:
  // Clip names in the project folder.
  static constexpr const char* kMusic = "Sounds/music";
  static constexpr const char* kClick = "Sounds/click";
  static constexpr const char* kCoin = "Sounds/coin";
  static constexpr const char* kSummon = "Sounds/summon";
  static constexpr const char* kMerge = "Sounds/merge";
  static constexpr const char* kUpgrade = "Sounds/upgrade";
  static constexpr const char* kUnlock = "Sounds/unlock";
  static constexpr const char* kReward = "Sounds/reward";

  // Unscaled seconds between two coin sounds: runners pass pins many times a
  // second, and the sound manager's own repeat interval may be shorter.
  double mCoinInterval = 0.25;

  // Once, after the data and sound managers are initialised.
  void Init();
  bool IsReady() const { return mReady; }

 protected:
  void OnDestroy() override;

 private:
  void OnGameStatusChange(const GameStatusData& data);
  void BecomeReady();
  void Cue(const char* clip);

  void OnClick(QvButton& button);
  void OnEarnCoin(const LGEventEarnCoin& e);
  void OnAddHero(const LGEventAddHero& e);
  void OnMergeHero(const LGEventMergeHero& e);
  void OnUpgradeAttr(const LGEventUpgradeAttr& e);
  void OnFloorUnlock(const LGEventFloorUnlock& e);
  void OnAddPin(const LGEventAddPin& e);
  void OnFactoryUnlock(const LGEventFactoryUnlock& e);
  void OnRewardUser(const LGRVRewardUser& e);

  bool mSubscribed = false;
  bool mReady = false;
  bool mCoinPlayed = false;
  double mLastCoin = 0;
  engine::Handle<engine::Component> mStatusSource;
  Signal<const GameStatusData&>::Connection mStatusConnection = 0;
  Signal<QvButton&>::Connection mClickConnection = 0;
};

}  // namespace pinloop
