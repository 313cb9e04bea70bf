#pragma once
// What the economy asks of layers above it (windows, buffs, rating prompt).
// The composition root fills these in; until then each one is neutral: no
// tip, no window, profit x1, no speed boost. Reset with the other statics.

#include <functional>
#include <string>
#include <string_view>

namespace pinloop {

class Subject;

struct EconomyHooks {
  // The short message tip of a refused action, given the localization term key ("Msg_CheckFailed").
  std::function<void(std::string_view termKey)> showTip;
  // Product of the running profit buffs: 1, 2, 5 or 10.
  std::function<double()> profitMultiplier;
  // Announces when a profit buff opens or expires; null when there is none.
  std::function<Subject*()> profitSubject;
  // The speed boost buff is running.
  std::function<bool()> boostOpen;
  // The new-level window after a merge reached a new highest runner level.
  std::function<void(int level, const std::string& prefabPath, double unitPrice, bool showAD)> openNewLevelWindow;
  // The rating prompt.
  std::function<void(bool force)> tryShowRateWindow;

  static EconomyHooks& Current();

  // The calls the economy makes; each falls back to the neutral behaviour.
  static void ShowTip(std::string_view termKey);
  static double ProfitMultiplier();
  static Subject* ProfitSubject();
  static bool BoostOpen();
  static void OpenNewLevelWindow(int level, const std::string& prefabPath, double unitPrice, bool showAD);
  static void TryShowRateWindow(bool force);
};

}  // namespace pinloop
