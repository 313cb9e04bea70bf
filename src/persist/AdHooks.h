#pragma once
// What the data manager's advert entry points reach in higher layers: the
// advert facade, the click trigger, the message tip and the debug switch.
// The composition root fills these; an empty member does nothing (no advert
// is ever ready).

#include <functional>
#include <string>

namespace pinloop {

struct AdHooks {
  std::function<bool()> isRewardReady;
  std::function<bool()> isInterReady;
  // Shows a rewarded advert for the placement; `done` runs once it was earned.
  std::function<void(const std::string& placement, std::function<void()> done)> showReward;
  std::function<void()> showInter;
  // The short message tip.
  std::function<void(const std::string& text)> showMessage;
  // Puts the click trigger's time and count back to 0 (when it exists).
  std::function<void()> resetAdTrigger;
  std::function<bool()> isDebug;

  // Goes back to empty with the other statics.
  static AdHooks& Current();
};

}  // namespace pinloop
