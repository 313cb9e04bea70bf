#pragma once
// What the services reach in higher layers or platform pieces they cannot
// include: the composition root fills these at start-up. An empty member does
// nothing, so a headless or partial build runs on.

#include <functional>

#include "framework/GameTypes.h"

namespace pinloop {

struct ServiceHooks {
  // Opens the rating request window.
  std::function<void()> openRateWindow;
  // Hands the player over to the platform's rating screen.
  std::function<void()> requestReview;

  // Opens the offline window offering the given absence in seconds.
  std::function<void(long long offlineSeconds)> openOfflineWindow;
  // Opens the flying-bonus reward popup for one reward type.
  std::function<void(FlyRewardType type)> openFlyReward;

  // Goes back to empty with the other statics.
  static ServiceHooks& Current();
};

}  // namespace pinloop
