/*
 * Runs the cycle of request, load, show and reload for each advert type. A Load method starts a
 * routine that waits for the type's entry in waitRequestList and then sends the request; the
 * platform's answer frees the type's slot and leads to a loaded or failed method. Closing a
 * full-screen advert, or failing to load or show one, starts the next load. Platform callbacks
 * hold the handler through a handle and do nothing once it is gone, and subscribers such as
 * AdManager hear of the results through the notices.
 */
#include "services/ads/AdsHandler.h"

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/ads/AdsPlatform.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "services/ads/PelAnalytics.h"
#include "services/ads/PelLog.h"
#include "services/ads/PelSDKTime.h"
#include "services/ads/SDKBundle.h"

namespace pinloop {

namespace {

void Design(const std::string& name) { PelAnalytics::DesignEvent(name); }

std::string PrecisionName(engine::AdPrecision precision) { return std::string(engine::EnumName(precision)); }

}  // namespace

AdsHandler::AdsHandler() = default;
AdsHandler::~AdsHandler() = default;

// Runs once. The platform's answer may come later, and it is that answer, not this method, that
// starts the first loads.
void AdsHandler::Init() {
  if (isInitSuccess) return;
  const engine::Handle<AdsHandler> self(this);
  engine::AdsPlatform::Initialize([self] {
    if (AdsHandler* handler = self.Get()) handler->OnPlatformInitialized();
  });
  const SDKBundleSettings& settings = SDKBundle::Settings();
  rewardId = settings.RewardId;
  interId = settings.InterId;
  bannerId = settings.BannerId;
  rewardTestId = settings.RewardTestId;
  interTestId = settings.InterTestId;
  bannerTestId = settings.BannerTestId;
  // One entry per request type. The lookups below find an entry by its type, so a type left out
  // here would never become ready and its load would wait forever.
  waitRequestList.clear();
  for (RequestType type : {RequestType::Inter, RequestType::Reward, RequestType::Banner}) {
    waitRequestList.emplace_back(type);
  }
  OnADInitEvent();
  PelLog::Info("【Ads Initialized】");
  isInitSuccess = true;
}

void AdsHandler::OnPlatformInitialized() {
  PelLog::Info("【Ads platform initialization complete】");
  // Only the full-screen types are loaded ahead; a banner is first requested when ShowBanner finds
  // none loaded.
  LoadInterAD();
  LoadRewardAD();
}

void AdsHandler::Update() {
  if (!isInitSuccess) return;
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  // Moves the waits forward; the CoLoad routines poll them through IsReadyRequest.
  for (WaitRequest& request : waitRequestList) request.Update(dt);
}

// A type without an entry counts as not ready, so a load started before Init has filled the list
// keeps waiting instead of sending a request.
bool AdsHandler::IsReadyRequest(RequestType type) const {
  for (const WaitRequest& request : waitRequestList) {
    if (request.CurType() == type) return request.IsReadyRequest();
  }
  return false;
}

void AdsHandler::AddRequestDelayTime(RequestType type) {
  for (WaitRequest& request : waitRequestList) {
    if (request.CurType() == type) request.AddDelayTime();
  }
}

void AdsHandler::AddRequestFailTime(RequestType type) {
  for (WaitRequest& request : waitRequestList) {
    if (request.CurType() == type) request.AddFailTime();
  }
}

void AdsHandler::RemoveRequestFailTime(RequestType type) {
  for (WaitRequest& request : waitRequestList) {
    if (request.CurType() == type) request.RemoveFailTime();
  }
}

engine::RoutineHandle& AdsHandler::LoadSlot(RequestType type) {
  switch (type) {
    case RequestType::Inter:
      return CoLoadInter;
    case RequestType::Reward:
      return CoLoadReward;
    case RequestType::Banner:
      return CoLoadBanner;
  }
  return CoLoadBanner;
}

// The handle stays set until the platform answers: one request per type in flight.
void AdsHandler::LoadInterAD() {
  if (CoLoadInter) return;
  CoLoadInter = engine::Engine::Get().routines().Start(CoLoad(RequestType::Inter), "CoLoadInter", this);
}

void AdsHandler::LoadRewardAD() {
  if (CoLoadReward) return;
  CoLoadReward = engine::Engine::Get().routines().Start(CoLoad(RequestType::Reward), "CoLoadReward", this);
}

void AdsHandler::LoadBenner() {
  if (CoLoadBanner) return;
  CoLoadBanner = engine::Engine::Get().routines().Start(CoLoad(RequestType::Banner), "CoLoadBanner", this);
}

// Checks before the first wait, so a type that is already ready sends its request without losing a
// frame. The end of this routine does not free the slot; the platform's answer does.
engine::Routine AdsHandler::CoLoad(RequestType type) {
  while (!IsReadyRequest(type)) co_await engine::NextFrame{};
  SendRequest(type);
}

// Drops the old advert of the type, asks for a new one and then adds the request delay that spaces
// out the next request.
void AdsHandler::SendRequest(RequestType type) {
  const engine::Handle<AdsHandler> self(this);
  switch (type) {
    case RequestType::Inter:
      if (interAd) interAd->Destroy();
      // Emptied before the request goes out, so IsInterstitialADReady answers false until a new
      // advert has arrived.
      interAd = nullptr;
      engine::InterstitialAd::Load(
          interId, engine::AdRequest{},
          [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            AdsHandler* handler = self.Get();
            if (handler == nullptr) return;
            // Freed before the result is handled: OnInterLoadFailed calls LoadInterAD, which would
            // return at once if the slot were still set.
            handler->CoLoadInter = {};
            if (ad && !error) {
              handler->OnInterLoaded(std::move(ad));
            } else {
              // An answer with neither advert nor error also lands here and is reported with code
              // 0 and the text "no advert". An advert that comes together with an error counts as
              // failed too.
              handler->OnInterLoadFailed(error.value_or(engine::AdError{0, "no advert"}));
            }
          });
      Design("ad_Total_Interstitial_Request");
      AddRequestDelayTime(RequestType::Inter);
      PelLog::Info("【RequestInterAD");
      break;
    case RequestType::Reward:
      if (rewardedAd) rewardedAd->Destroy();
      rewardedAd = nullptr;
      engine::RewardedAd::Load(rewardId, engine::AdRequest{},
                               [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
                                 AdsHandler* handler = self.Get();
                                 if (handler == nullptr) return;
                                 // Freed first for the same reason as the interstitial slot: the
                                 // failure path starts a new load.
                                 handler->CoLoadReward = {};
                                 if (ad && !error) {
                                   handler->OnRewardLoaded(std::move(ad));
                                 } else {
                                   handler->OnRewardLoadFailed(error.value_or(engine::AdError{0, "no advert"}));
                                 }
                               });
      Design("ad_Total_Reward_Request");
      AddRequestDelayTime(RequestType::Reward);
      PelLog::Info("【RequestRewardAD】");
      break;
    case RequestType::Banner:
      if (bannerAD) bannerAD->Destroy();
      // Unlike the other types, the new banner object exists before its content has loaded, so
      // this flag and not the pointer tells whether it can be shown.
      IsBannerLoad = false;
      bannerAD = engine::BannerView::Create(bannerId);
      // The callbacks are set before LoadAd, so an early answer is not lost. The banner slot is
      // freed inside OnBannerLoaded and OnBannerLoadFailed.
      bannerAD->OnBannerAdLoaded = [self] {
        if (AdsHandler* handler = self.Get()) handler->OnBannerLoaded();
      };
      bannerAD->OnBannerAdLoadFailed = [self](const engine::AdError& error) {
        if (AdsHandler* handler = self.Get()) handler->OnBannerLoadFailed(error);
      };
      bannerAD->OnAdClicked = [self] {
        if (AdsHandler* handler = self.Get()) handler->OnBannerClickEvent();
      };
      bannerAD->LoadAd(engine::AdRequest{});
      AddRequestDelayTime(RequestType::Banner);
      PelLog::Info("【RequestBannerAD");
      break;
  }
}

// --- interstitial ---

void AdsHandler::OnInterLoaded(std::shared_ptr<engine::InterstitialAd> ad) {
  interAd = std::move(ad);
  const engine::Handle<AdsHandler> self(this);
  // Needs nothing from the handler and captures nothing, so revenue is reported even if the
  // handler is gone by then.
  interAd->OnAdPaid = [](const engine::AdValue& value) {
    PelAnalytics::AdRevenue("Interstitial", value.valueMicros, value.currencyCode, PrecisionName(value.precision));
  };
  PelLog::Info("【HandleOnAdLoaded event received");
  OnInterLoadSucceedEvent();
  Design("ad_Total_Interstitial_Loaded");
  // A successful load takes back the extra wait that earlier failures added for this type.
  RemoveRequestFailTime(RequestType::Inter);
  interAd->OnAdFullScreenContentOpened = [self] {
    if (AdsHandler* handler = self.Get()) handler->OnInterOpened();
  };
  interAd->OnAdFullScreenContentClosed = [self] {
    if (AdsHandler* handler = self.Get()) handler->OnInterClosed();
  };
  interAd->OnAdFullScreenContentFailed = [self](const engine::AdError& error) {
    if (AdsHandler* handler = self.Get()) handler->OnInterFailedToShow(error);
  };
}

void AdsHandler::OnInterLoadFailed(const engine::AdError& error) {
  PelLog::Info("【HandleOnAdFailedToLoad event received with message: " + error.message);
  OnInterLoadFailEvent();
  Design("ad_Total_Interstitial_LoadFailed:" + error.message);
  // The new routine sees this failure's added wait only on its next request.
  LoadInterAD();
  AddRequestFailTime(RequestType::Inter);
}

void AdsHandler::OnInterOpened() {
  PelLog::Info("【HandleOnAdOpened event received");
  // Puts the minute count into the event name: at a count of 7 the event is
  // minutes_Ad_Interstitial:7.
  Design(engine::Format("minutes_Ad_Interstitial:{0}", PelSDKTime::CurrentCountMinutes()));
  Design("ad_Total_Interstitial_Showed");
  PelAnalytics::AdEvent("Show", "Interstitial", SDK_NAME, interId);
  OnInterShownEvent();
}

void AdsHandler::OnInterFailedToShow(const engine::AdError& error) {
  Design("ad_Total_Interstitial_FailedShow:" + error.message);
  OnInterFailedToShowEvent();
  // The advert is spent either way: fetch the next one.
  LoadInterAD();
}

void AdsHandler::OnInterClosed() {
  PelLog::Info("【HandleAdClosed event received");
  // AdManager ends its playing state and restarts its interval in this notice. The closed advert
  // itself is destroyed later, when SendRequest makes room for the next one.
  OnInterCloseEvent();
  LoadInterAD();
}

// Holding an advert is not enough: one already used or no longer valid stays in interAd until the
// next request, so the platform is asked as well.
bool AdsHandler::IsInterstitialADReady() const { return interAd && interAd->CanShowAd(); }

// Without a ready advert this only starts a load. Nothing is shown once that load arrives; the
// caller has to ask again.
void AdsHandler::ShowInterstitialAD() {
  if (IsInterstitialADReady()) {
    interAd->Show();
  } else {
    LoadInterAD();
  }
}

// --- rewarded ---

void AdsHandler::OnRewardLoaded(std::shared_ptr<engine::RewardedAd> ad) {
  rewardedAd = std::move(ad);
  const engine::Handle<AdsHandler> self(this);
  rewardedAd->OnAdPaid = [](const engine::AdValue& value) {
    PelAnalytics::AdRevenue("RewardedVideo", value.valueMicros, value.currencyCode, PrecisionName(value.precision));
  };
  PelLog::Info("【HandleRewardedAdLoaded event received");
  OnRVLoadSucceedEvent();
  Design("ad_Total_Reward_Loaded");
  RemoveRequestFailTime(RequestType::Reward);
  rewardedAd->OnAdFullScreenContentOpened = [self] {
    if (AdsHandler* handler = self.Get()) handler->OnRewardOpened();
  };
  rewardedAd->OnAdFullScreenContentClosed = [self] {
    if (AdsHandler* handler = self.Get()) handler->OnRewardClosed();
  };
  rewardedAd->OnAdFullScreenContentFailed = [self](const engine::AdError& error) {
    if (AdsHandler* handler = self.Get()) handler->OnRewardFailedToShow(error);
  };
}

void AdsHandler::OnRewardLoadFailed(const engine::AdError& error) {
  PelLog::Info("【HandleRewardedAdFailedToLoad event received with message: " + error.message);
  OnRVLoadFailedEvent();
  Design("ad_Total_Reward_LoadFailed:" + error.message);
  // Starts the load before adding the fail time, in the same order as for interstitials.
  LoadRewardAD();
  AddRequestFailTime(RequestType::Reward);
}

void AdsHandler::OnRewardOpened() {
  PelLog::Info("【HandleRewardedAdOpening event received");
  Design(engine::Format("minutes_Ad_Reward:{0}", PelSDKTime::CurrentCountMinutes()));
  Design("ad_Total_Reward_Showed");
  PelAnalytics::AdEvent("Show", "RewardedVideo", SDK_NAME, rewardId);
  OnRVShownEvent();
}

void AdsHandler::OnRewardFailedToShow(const engine::AdError& error) {
  PelLog::Info("【HandleRewardedAdFailedToShow event received with message: " + error.message);
  // Subscribers run first, and AdManager's failure callback may ask for another advert right
  // there. If that has already started a load, the LoadRewardAD below finds the slot taken and
  // does nothing.
  OnRVFailedToShowEvent();
  Design("ad_Total_Reward_FailedShow:" + error.message);
  LoadRewardAD();
}

void AdsHandler::OnRewardClosed() {
  PelLog::Info("【HandleRewardedAdClosed event received");
  OnRVCloseEvent();
  LoadRewardAD();
}

void AdsHandler::OnUserEarnedReward() {
  // One reward per shown advert, however often the network reports it.
  if (mRewardReported) {
    PelLog::Warning("【HandleUserEarnedReward repeated for one advert: ignored");
    return;
  }
  // Set before the notice, so a repeat that arrives while subscribers run is ignored too. It
  // starts out true, which also rejects a reward reported before any show.
  mRewardReported = true;
  PelLog::Info("【HandleUserEarnedReward event received");
  OnRVRewardUserEvent();
  Design("ad_Total_Reward_Done");
}

bool AdsHandler::IsRewardADReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsHandler::ShowRewardAD() {
  if (!IsRewardADReady()) {
    LoadRewardAD();
    return;
  }
  // Opened for exactly one reward, and before Show, since the reward callback belongs to this
  // showing.
  mRewardReported = false;
  const engine::Handle<AdsHandler> self(this);
  rewardedAd->Show([self](const engine::AdReward&) {
    if (AdsHandler* handler = self.Get()) handler->OnUserEarnedReward();
  });
}

// --- banner: nothing in the game asks for one ---

void AdsHandler::OnBannerLoaded() {
  CoLoadBanner = {};
  // Must be set before ShowBanner is called below, which would otherwise note the wish again and
  // start another load.
  IsBannerLoad = true;
  PelLog::Info("【HandleBannerLoaded event received");
  OnBannerLoadSucceedEvent();
  RemoveRequestFailTime(RequestType::Banner);
  if (isWaitShowBanner) ShowBanner();
}

void AdsHandler::OnBannerLoadFailed(const engine::AdError& error) {
  CoLoadBanner = {};
  // isWaitShowBanner is left as it is, so a banner that was asked for appears once a retry
  // succeeds.
  IsBannerLoad = false;
  PelLog::Info("【HandleBannerFailedToLoad event received with message: " + error.message);
  OnBannerLoadFailEvent();
  LoadBenner();
  AddRequestFailTime(RequestType::Banner);
}

// Shows a loaded banner at once. Otherwise the wish is remembered and OnBannerLoaded calls this
// method again.
void AdsHandler::ShowBanner() {
  if (IsBannerLoad && bannerAD) {
    isWaitShowBanner = false;
    bannerAD->Show();
    OnBannerShownEvent();
    return;
  }
  isWaitShowBanner = true;
  LoadBenner();
}

void AdsHandler::HideBanner() {
  // Cancels a pending wish as well: a banner still loading then stays hidden when it arrives.
  isWaitShowBanner = false;
  // The close notice is raised only for a banner that was really on screen, so repeated calls stay
  // silent.
  if (bannerAD && bannerAD->IsShown()) {
    bannerAD->Hide();
    OnBannerCloseEvent();
  }
}

}  // namespace pinloop
