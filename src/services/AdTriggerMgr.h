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
  // Seconds of base income paid with a press-count interstitial.
  static constexpr double kIncomeSecondsPaid = 10;

  AdTriggerMgr();
  ~AdTriggerMgr() override;

  void Init() override;
  // Nothing runs per frame: the time trigger below is not driven.
  void LogicUpdate() {}
  void Clear() {}

  // Called first by every press of a main-screen action button.
  void IncClickCount();
  void ShowAdNoHint();
  void ResetTrigger();
  bool IsIgnoreAD() const;
  // The time trigger: adds the frame time and, at TriggerAdAfterSecs, calls ShowAd.
  void UpdateShowAdTime();
  void ShowAd();

  std::function<bool()> mShouldIgnoreAD;
  // Opens the advert hint window (installed by whoever provides that window).
  std::function<void()> mOpenAdHintWindow;
  float mCurShowAdTime = 0;
  int mClickCount = 0;
  bool mIsAdWinShow = false;

 private:
  void OnRewardAD(const LGRVRewardUser&);
  void OnInterAD(const LGInterShown&);
};

}  // namespace pinloop
