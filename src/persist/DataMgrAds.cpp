/*
 * Passes advert requests to the installed hooks and turns the advert handler's notices into
 * broadcasts, for rewards and shown interstitials also into counters and analytics. A hook may be
 * unset, so each is tested before its call, because calling an empty std::function throws.
 * ShowRewardAD records the advert type that OnRVRewardUserEvent later broadcasts.
 */
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "persist/AdHooks.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"

namespace pinloop {

bool DataMgr::IsRewardADReady() const {
  const AdHooks& hooks = AdHooks::Current();
  return hooks.isRewardReady && hooks.isRewardReady();
}

bool DataMgr::IsInterstitialADReady() const {
  const AdHooks& hooks = AdHooks::Current();
  return hooks.isInterReady && hooks.isInterReady();
}

void DataMgr::ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack) {
  engine::Log::Info(engine::Format("commonAdType:{0}", commonAdType));
  // Stored even when no advert is ready, so it holds the last type asked for, not the last one
  // shown.
  mLastRewardADType = commonAdType;
  const AdHooks& hooks = AdHooks::Current();
  if (hooks.resetAdTrigger) hooks.resetAdTrigger();
  // doneCallBack is handed over only on this path; when no advert can be shown it is dropped
  // without running.
  if (IsRewardADReady() && hooks.showReward) {
    hooks.showReward(std::string(EnumName(commonAdType)), std::move(doneCallBack));
    return;
  }
  if (hooks.showMessage) hooks.showMessage("Please wait, AD not ready");
}

void DataMgr::ShowIntertitialAd() {
  engine::Log::Info("DataMgr  ShowInterstitialAD ");
  const AdHooks& hooks = AdHooks::Current();
  if (hooks.resetAdTrigger) hooks.resetAdTrigger();
  if (hooks.isDebug && hooks.isDebug()) ShowIntertitialMsg();
  if (hooks.showInter) hooks.showInter();
}

void DataMgr::ShowRewardMsg() {
  const AdHooks& hooks = AdHooks::Current();
  if (hooks.showMessage) hooks.showMessage(Strings.DebugForRewardAD);
}

void DataMgr::ShowIntertitialMsg() {
  const AdHooks& hooks = AdHooks::Current();
  if (hooks.showMessage) hooks.showMessage(Strings.DebugForIntertitialAd);
}

void DataMgr::OnRVLoadSucceedEvent() {
  engine::Log::Info("DataMgr OnRVLoadSucceedEvent");
  EventManager::Broadcast(LGRVLoadSucceed{});
}

void DataMgr::OnRVRewardUserEvent() {
  engine::Log::Info("DataMgr LGRVRewardUser");
  EventManager::Broadcast(LGRVRewardUser{mLastRewardADType});
  // Both counters are created in Init; before that the event is still broadcast but nothing is
  // counted.
  if (!mKeyAdRewardCount || !mKeyAdInterCount) return;
  mKeyAdRewardCount->Val(mKeyAdRewardCount->Val() + 1);
  ReportAdRewardCount(mKeyAdRewardCount->Val());
  // With 3 rewarded and 2 interstitial adverts counted before, this notice reports 4 rewarded and
  // 6 in total.
  ReportAdTotalCount(mKeyAdRewardCount->Val() + mKeyAdInterCount->Val());
}

void DataMgr::OnInterShownEvent() {
  engine::Log::Info("DataMgr OnInterShownEvent");
  EventManager::Broadcast(LGInterShown{});
  if (!mKeyAdRewardCount || !mKeyAdInterCount) return;
  mKeyAdInterCount->Val(mKeyAdInterCount->Val() + 1);
  ReportAdInterCount(mKeyAdInterCount->Val());
  ReportAdTotalCount(mKeyAdRewardCount->Val() + mKeyAdInterCount->Val());
}

}  // namespace pinloop
