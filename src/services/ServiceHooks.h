#pragma once
// What the services reach in higher layers or platform pieces they cannot
// include: the composition root fills these at start-up. An empty member does
// nothing, so a headless or partial build runs on.

#include <functional>

namespace pinloop {

struct ServiceHooks {
  // Opens the rating request window.
  std::function<void()> openRateWindow;
  // Hands the player over to the platform's rating screen.
  std::function<void()> requestReview;

  // Goes back to empty with the other statics.
  static ServiceHooks& Current();
};

}  // namespace pinloop
