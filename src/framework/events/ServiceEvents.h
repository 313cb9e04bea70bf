/*
 * Declares broadcast records for timed effects, missions, achievements and tips. Two local macros
 * stamp out families that share one field, and each result is still a distinct type, so a listener
 * for one never receives another. The macros are undefined after use, so they don't leak into
 * files that include this header.
 */
#pragma once
// Records of the buffs, the flying bonus, play time and the optional services.

#include "framework/GameEvent.h"
#include "framework/GameTypes.h"

namespace pinloop {

// Records that say whether something started (true) or ended.
#define PINLOOP_OPEN_EVENT(Name)                       \
  struct Name : GameEvent {                            \
    bool mIsOpen = false;                              \
    Name() = default;                                  \
    explicit Name(bool isOpen) : mIsOpen(isOpen) {}    \
  };
// A default-built record reads as ended, so a sender announcing a start has to pass true.
PINLOOP_OPEN_EVENT(LGEventSpeedBoostOpen)
PINLOOP_OPEN_EVENT(LGEventAutoCollectOpen)
PINLOOP_OPEN_EVENT(LGEventProfitOpen)
#undef PINLOOP_OPEN_EVENT

struct LGEventAutoCollectTrigger : GameEvent {};

struct LGEventShowFlyBtn : GameEvent {
  // A default-built record already names AddHero, so a sender that means another reward has to set
  // this.
  FlyRewardType mFlyRewardType = FlyRewardType::AddHero;
  bool mIsOpen = false;
  LGEventShowFlyBtn() = default;
  LGEventShowFlyBtn(FlyRewardType flyRewardType, bool isOpen) : mFlyRewardType(flyRewardType), mIsOpen(isOpen) {}
};

struct LGEventShowFlyReward : GameEvent {};

struct LGPlayTimeChange : GameEvent {
  double mNewVal = 0;
  double mChangeVal = 0;
  LGPlayTimeChange() = default;
  // Both numbers are stored as passed; the sender has to keep the change consistent with the new
  // value.
  LGPlayTimeChange(double newVal, double changeVal) : mNewVal(newVal), mChangeVal(changeVal) {}
};

struct LGEventResearchRefresh : GameEvent {};

struct LGEventShowTip : GameEvent {
  int mTipID = 0;
  LGEventShowTip() = default;
  explicit LGEventShowTip(int tipID) : mTipID(tipID) {}
};

// Records that name a mission by its index.
#define PINLOOP_MISSION_EVENT(Name)                                   \
  struct Name : GameEvent {                                           \
    int mMissionIndex = 0;                                            \
    Name() = default;                                                 \
    explicit Name(int missionIndex) : mMissionIndex(missionIndex) {}  \
  };
// The index defaults to 0, so a default-built record can't be told apart from one for index 0.
PINLOOP_MISSION_EVENT(LGMissionChange)
PINLOOP_MISSION_EVENT(LGMissionReward)
#undef PINLOOP_MISSION_EVENT

struct LGMissionHint : GameEvent {
  int mNum = 0;
  LGMissionHint() = default;
  explicit LGMissionHint(int num) : mNum(num) {}
};

struct LGAchievementCanComplete : GameEvent {
  int mFactoryID = 0;
  LGAchievementCanComplete() = default;
  explicit LGAchievementCanComplete(int factoryID) : mFactoryID(factoryID) {}
};

struct LGAchievementCompleted : GameEvent {
  int mFactoryID = 0;
  int mAchievementID = 0;
  LGAchievementCompleted() = default;
  LGAchievementCompleted(int factoryID, int achievementID) : mFactoryID(factoryID), mAchievementID(achievementID) {}
};

}  // namespace pinloop
