/*
 * Decides when to bring up an interstitial, by elapsed time or by number of clicks, with both
 * limits read from DataMgr. Either way of triggering, like the two ad events, sets both counters
 * back, so the waits start over together. The timed way opens a hint window through a callback,
 * while the click way asks for the ad directly and pays coins.
 */
#include "services/AdTriggerMgr.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"

namespace pinloop {

AdTriggerMgr::AdTriggerMgr() = default;

AdTriggerMgr::~AdTriggerMgr() {
  EventManager::RemoveListener<&AdTriggerMgr::OnRewardAD>(this);
  EventManager::RemoveListener<&AdTriggerMgr::OnInterAD>(this);
}

void AdTriggerMgr::Init() {
  mCurShowAdTime = 0;
  EventManager::AddListener<&AdTriggerMgr::OnRewardAD>(this);
  EventManager::AddListener<&AdTriggerMgr::OnInterAD>(this);
  IsEnabled = true;
}

void AdTriggerMgr::IncClickCount() {
  mClickCount += 1;
  if (mClickCount >= DataMgr::Instance()->TriggerAdAfterClickCount) {
    mClickCount = 0;
    ShowAdNoHint();
  }
}

void AdTriggerMgr::ShowAdNoHint() {
  // Comes before the ignore check, so an ignored ad also restarts both waits.
  ResetTrigger();
  engine::Log::Info("AdTriggerMgr  ShowInterstitialAD ");
  if (IsIgnoreAD()) {
    engine::Log::Info("AdTriggerMgr IgnoreAD");
    return;
  }
  DataMgr::Instance()->ShowIntertitialAd();
  // Paid whether or not an interstitial appeared.
  if (CoinMgr::IsEnabled) CoinMgr::Instance()->AddCoin(FactoryMgr::IncomeBasePerSec() * kIncomeSecondsPaid);
}

void AdTriggerMgr::OnRewardAD(const LGRVRewardUser&) {
  engine::Log::Info("AdTriggerMgr LGRVRewardUser");
  ResetTrigger();
}

void AdTriggerMgr::OnInterAD(const LGInterShown&) {
  engine::Log::Info("AdTriggerMgr LGInterShown");
  ResetTrigger();
}

void AdTriggerMgr::ResetTrigger() {
  mCurShowAdTime = 0;
  mClickCount = 0;
}

// With no callback set, ads are not ignored.
bool AdTriggerMgr::IsIgnoreAD() const { return mShouldIgnoreAD && mShouldIgnoreAD(); }

void AdTriggerMgr::UpdateShowAdTime() {
  // Adds the frame's duration, so it has to be called once per frame to keep time.
  mCurShowAdTime += static_cast<float>(engine::Time::deltaTime());
  if (mCurShowAdTime < static_cast<float>(DataMgr::Instance()->TriggerAdAfterSecs)) return;
  mCurShowAdTime = 0;
  ShowAd();
}

void AdTriggerMgr::ShowAd() {
  // Reset first: an ad that is ignored or not ready waits a full interval again instead of being
  // retried each frame.
  ResetTrigger();
  if (IsIgnoreAD()) {
    engine::Log::Info("AdTriggerMgr IgnoreAD");
    return;
  }
  if (!DataMgr::Instance()->IsInterstitialADReady()) {
    engine::Log::Info("Ad Not Ready");
    return;
  }
  mIsAdWinShow = true;
  if (mOpenAdHintWindow) mOpenAdHintWindow();
}

}  // namespace pinloop
