#pragma once
// Asks for an interstitial after a number of presses of the main screen's
// action buttons, and pays a few seconds of income with it.

#include <functional>

#include "framework/Events.h"
#include "framework/QvSingleton.h"

namespace pinloop {

class AdTriggerMgr : public LogicSingleton<AdTriggerMgr> {
 public:
  static inline EnabledFlag IsEnabled;

  AdTriggerMgr();
  ~AdTriggerMgr() override;

  void Init() override;
  void LogicUpdate() {}
  void Clear() {}

  // Called first by every press of a main-screen action button.
  void IncClickCount();
  void ShowAdNoHint();
  void ResetTrigger();
  bool IsIgnoreAD() const;
  void UpdateShowAdTime();
  void ShowAd();

  std::function<bool()> mShouldIgnoreAD;
  float mCurShowAdTime = 0;
  int mClickCount = 0;
  bool mIsAdWinShow = false;
};

}  // namespace pinloop
