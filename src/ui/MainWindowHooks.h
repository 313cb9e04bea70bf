#pragma once
// What the main screen opens that lives outside this window's reach for now:
// the composition root fills it. An empty member only logs.

#include <functional>

namespace pinloop {

struct MainWindowHooks {
  // Opens the runner gallery.
  std::function<void()> openBallsInfo;

  // Goes back to empty with the other statics.
  static MainWindowHooks& Current();
};

}  // namespace pinloop
