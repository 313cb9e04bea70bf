/*
 * Connects the persistence layer to the advert services in both directions. Going out, it fills
 * the shared hook table with functions that forward readiness checks, show requests, messages and
 * trigger resets to the managers. Coming back, it subscribes the data manager to the advert
 * handler's events. The forwarding hooks look up their manager on each call, while the
 * subscriptions hold a handle taken at installation.
 */
#include "persist/AdHooks.h"
#include "app/GameHooks.h"
#include "debug/DebugMgr.h"
#include "engine/Object.h"
#include "persist/DataMgr.h"
#include "services/AdTriggerMgr.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsHandler.h"
#include "ui/MsgTipWindow.h"

namespace pinloop {

void InstallAdHooks() {
  AdHooks& hooks = AdHooks::Current();
  hooks.isRewardReady = [] { return Pellora::AdManager::Instance()->IsRewardADReady(); };
  hooks.isInterReady = [] { return Pellora::AdManager::Instance()->IsInterstitialADReady(); };
  hooks.showReward = [](const std::string& placement, std::function<void()> done) {
    Pellora::AdManager::Instance()->ShowRewardAD(placement, std::move(done), nullptr);
  };
  hooks.showInter = [] { Pellora::AdManager::Instance()->ShowInterstitialAD(); };
  hooks.showMessage = [](const std::string& text) { MsgTipWindow::Instance()->ShowTip(text); };
  hooks.resetAdTrigger = [] {
    // The flag is tested first, so a disabled trigger manager is never asked for its instance.
    if (AdTriggerMgr::IsEnabled) AdTriggerMgr::Instance()->ResetTrigger();
  };
  hooks.isDebug = [] { return DebugMgr::IsDebug(); };

  // The data manager keeps the advert counters and tells the game.
  AdsHandler* handler = AdsHandler::Instance();
  // Each subscription copies this handle and checks it when the event fires, so an event that
  // finds no data manager is ignored.
  const engine::Handle<DataMgr> data(DataMgr::Instance());
  handler->OnRVLoadSucceedEvent.Add([data] {
    if (DataMgr* d = data.Get()) d->OnRVLoadSucceedEvent();
  });
  handler->OnRVRewardUserEvent.Add([data] {
    if (DataMgr* d = data.Get()) d->OnRVRewardUserEvent();
  });
  handler->OnInterShownEvent.Add([data] {
    if (DataMgr* d = data.Get()) d->OnInterShownEvent();
  });
}

}  // namespace pinloop
