/*
 * Decides when an advert may be shown and passes the game's requests on to AdsHandler. Init
 * restores the saved counts, sets the interstitial timers and subscribes to the handler's notices;
 * Update then runs the timers until an interstitial is allowed. A show request checks the handler,
 * and for interstitials the timers too. The notices that follow end the playing state, restart the
 * interval or run the stored reward callbacks. One pair of callbacks is held at a time, so it
 * belongs to the latest rewarded advert shown.
 */
#include "services/ads/AdManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "services/ads/AdsHandler.h"
#include "services/ads/PelAnalytics.h"
#include "services/ads/SDKBundle.h"

namespace pinloop::Pellora {

namespace {
void Design(const std::string& name) { PelAnalytics::DesignEvent(name); }
}  // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::RewardAdCount(int value) {
  m_rewardAdCount = value;
  engine::Prefs::Current().SetInt(REWARD_AD_COUNT, value);
  LogAdCount("Reward", value);
}

void AdManager::InterstitialAdCount(int value) {
  m_intertitialAdCount = value;
  engine::Prefs::Current().SetInt(INTERSTITIAL_AD_COUNT, value);
  LogAdCount("Interstitial", value);
}

// Saved as 1 for true and -1 for false. Init reads a missing key as 1, so a player without saved
// data counts as a first open.
void AdManager::IsFirstOpen(bool value) {
  m_isFirstOpen = value;
  engine::Prefs::Current().SetInt(AD_IS_FIRST_OPEN, value ? 1 : -1);
}

void AdManager::Init() {
  if (mInited) return;
  mInited = true;
  engine::PrefStore& store = engine::Prefs::Current();
  // The fields are filled directly: the setters would write the values back and report a count
  // such as 5 again at each start.
  m_rewardAdCount = store.GetInt(REWARD_AD_COUNT, 0);
  m_intertitialAdCount = store.GetInt(INTERSTITIAL_AD_COUNT, 0);
  m_isFirstOpen = store.GetInt(AD_IS_FIRST_OPEN, 1) == 1;

  if (SDKBundle::IsEnableOpenIntervalTime()) {
    interIntervalTime =
        m_isFirstOpen ? SDKBundle::GetFirstOpenInterIntervalTime() : SDKBundle::GetOpenInterIntervalTime();
    cutdownOpenTime = interIntervalTime;
    // Cleared only after the interval was picked from it, so the next start takes the regular open
    // interval.
    IsFirstOpen(false);
    store.Flush();
  } else {
    interIntervalTime = SDKBundle::GetInterIntervalTime();
    cutdownOpenTime = 0;
  }
  // Starts at a full interval, so without a start-up wait the first Update already makes an
  // interstitial ready.
  curInterTime = interIntervalTime;
  isReadyInterTime = false;

  AdsHandler* handler = AdsHandler::Instance();
  mHandler = handler;
  const engine::Handle<AdManager> self(this);
  const auto call = [self](void (AdManager::*method)()) {
    return [self, method] {
      if (AdManager* manager = self.Get()) (manager->*method)();
    };
  };
  // Subscribed before the handler's own Init below, so a notice raised from there is not missed.
  // The ids are kept for Unsubscribe.
  mInterCloseId = handler->OnInterCloseEvent.Add(call(&AdManager::OnInterClose));
  mRVCloseId = handler->OnRVCloseEvent.Add(call(&AdManager::OnRVClose));
  mRVRewardId = handler->OnRVRewardUserEvent.Add(call(&AdManager::OnRVRewardUser));
  mRVFailedId = handler->OnRVFailedToShowEvent.Add(call(&AdManager::OnRVFailedToShow));
  mInterFailedId = handler->OnInterFailedToShowEvent.Add(call(&AdManager::OnInterFailedToShow));
  handler->Init();
}

void AdManager::Unsubscribe() {
  AdsHandler* handler = mHandler.Get();
  if (handler == nullptr) return;
  handler->OnInterCloseEvent.Remove(mInterCloseId);
  handler->OnRVCloseEvent.Remove(mRVCloseId);
  handler->OnRVRewardUserEvent.Remove(mRVRewardId);
  handler->OnRVFailedToShowEvent.Remove(mRVFailedId);
  handler->OnInterFailedToShowEvent.Remove(mInterFailedId);
  // With the handle reset, a second call returns early and the ready checks answer false.
  mHandler.Reset();
}

void AdManager::OnDestroy() { Unsubscribe(); }

void AdManager::Update() {
  if (!mInited) return;
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  interLogEvent.Update(dt);
  rewardLogEvent.Update(dt);
  if (isReadyInterTime) return;
  // The start-up wait runs first and holds back the interval timer. With a wait of 30 s and a
  // regular interval of 60 s, curInterTime stays at 30 until the wait ends and then needs about 30
  // s more; a regular interval of 20 s is met in the same frame.
  if (cutdownOpenTime > 0) {
    cutdownOpenTime -= dt;
    if (cutdownOpenTime > 0) return;
    cutdownOpenTime = 0;
    interIntervalTime = SDKBundle::GetInterIntervalTime();
  }
  curInterTime += dt;
  if (curInterTime >= interIntervalTime) {
    curInterTime = 0;
    isReadyInterTime = true;
  }
}

bool AdManager::IsInterstitialADReady() const {
  const AdsHandler* handler = mHandler.Get();
  return handler != nullptr && handler->IsInterstitialADReady();
}

bool AdManager::IsRewardADReady() const {
  const AdsHandler* handler = mHandler.Get();
  return handler != nullptr && handler->IsRewardADReady();
}

// Applies the same conditions as ShowInterstitialAD, but starts no load and counts nothing.
bool AdManager::IsInterstitialCanShow() const {
  if (cutdownOpenTime > 0 || !isReadyInterTime) return false;
  return IsInterstitialADReady();
}

bool AdManager::IsBannerADReady() const {
  const AdsHandler* handler = mHandler.Get();
  return handler != nullptr && handler->IsBannerLoad;
}

void AdManager::ShowBannerAD() {
  if (AdsHandler* handler = mHandler.Get()) handler->ShowBanner();
}

void AdManager::HideBannerAD() {
  if (AdsHandler* handler = mHandler.Get()) handler->HideBanner();
}

void AdManager::ShowInterstitialAD() {
  if (cutdownOpenTime > 0) {
    engine::Log::Info("【Skip Inter! CutDown Open Time");
    return;
  }
  if (!isReadyInterTime) {
    engine::Log::Info("【Skip Inter! Not Ready Inter Time");
    return;
  }
  AdsHandler* handler = mHandler.Get();
  if (handler != nullptr && handler->IsInterstitialADReady()) {
    handler->ShowInterstitialAD();
    // Counted when the show is requested. The interval restarts here and again on close, so time
    // spent watching does not shorten the next wait.
    InterstitialAdCount(m_intertitialAdCount + 1);
    curInterTime = 0;
    isReadyInterTime = false;
    IsPlayingAD = true;
    return;
  }
  if (handler != nullptr) handler->LoadInterAD();
  if (interLogEvent.IsReadyLogEvent()) {
    interLogEvent.AddDelayTime();
    Design("ad_Total_Interstitial_Not_Load");
  }
}

// With an advert ready, keeps both callbacks for the notices to come. With none ready, neither
// callback is stored or run.
void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
  if (rewardLogEvent.IsReadyLogEvent()) Design("ad_" + _adName + "_Reward_BtnClick");
  AdsHandler* handler = mHandler.Get();
  if (handler != nullptr && handler->IsRewardADReady()) {
    AdName = _adName;
    rewardDoneCallBack = std::move(doneCallBack);
    rewardFailedCallBack = std::move(failedCallBack);
    // The callbacks and this flag are set before the handler shows, so a notice raised during that
    // call already finds them.
    mAwaitingReward = true;
    Design("ad_" + _adName + "_Reward_Showed");
    Design("ad_aa_Reward_Showed:ad_" + _adName + "_Reward_Showed");
    handler->ShowRewardAD();
    IsPlayingAD = true;
    return;
  }
  // Nothing shown: the handler starts a load.
  if (handler != nullptr) handler->ShowRewardAD();
  if (rewardLogEvent.IsReadyLogEvent()) {
    rewardLogEvent.AddDelayTime();
    Design("ad_Total_Reward_Not_Load");
    Design("ad_" + _adName + "_Reward_Not_Load");
  }
}

void AdManager::ResetInterTime() {
  curInterTime = 0;
  isReadyInterTime = false;
}

void AdManager::OnInterClose() {
  IsPlayingAD = false;
  ResetInterTime();
}

void AdManager::OnInterFailedToShow() { IsPlayingAD = false; }

// Leaves mAwaitingReward and the callbacks alone, so a reward notice that arrives after the close
// still pays.
void AdManager::OnRVClose() { IsPlayingAD = false; }

void AdManager::OnRVRewardUser() {
  // One payment per watched advert: a repeated notice, or one without a show, pays nothing.
  if (!mAwaitingReward) {
    engine::Log::Warning("AdManager: reward notice without a rewarded advert awaiting it, ignored");
    return;
  }
  mAwaitingReward = false;
  RewardAdCount(m_rewardAdCount + 1);
  Design("ad_" + AdName + "_Reward_Done");
  AdName.clear();
  // The callback moves into the routine, so a ShowRewardAD during the delay can store its own
  // without replacing this one.
  std::function<void()> done = std::move(rewardDoneCallBack);
  rewardDoneCallBack = nullptr;
  rewardFailedCallBack = nullptr;
  engine::Engine::Get().routines().Start(CoDelayReward(std::move(done)), "AdManager.DelayReward", this);
}

engine::Routine AdManager::CoDelayReward(std::function<void()> doneCallBack) {
  co_await engine::WaitForSeconds{delayRewardTime};
  if (doneCallBack) doneCallBack();
  // Runs after the callback, even an empty one, so the wait for the next interstitial starts anew
  // from the reward.
  ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
  Design("ad_" + AdName + "_Reward_FailedShow");
  IsPlayingAD = false;
  mAwaitingReward = false;
  rewardDoneCallBack = nullptr;
  // Moved out before the call: the callback may call ShowRewardAD again, and what that stores must
  // not be wiped afterwards.
  std::function<void()> failed = std::move(rewardFailedCallBack);
  rewardFailedCallBack = nullptr;
  if (failed) failed();
}

void AdManager::LogAdCount(const std::string& name, int count) {
  // Only exact values are reported: a fifth rewarded advert sends ad_Reward_Count_5, a sixth sends
  // nothing.
  if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
  PelAnalytics::CustomEvent(engine::Format("ad_{0}_Count_{1}", name, count));
}

}  // namespace pinloop::Pellora
