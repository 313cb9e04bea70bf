/*
 * Simulates an ads service on frame time. Requests go through After into a queue of timed calls,
 * and Update, run as a frame stage, first advances the advert on screen and then delivers what is
 * due. Show and Close own the single advert slot, while load outcomes depend on initialisation,
 * settings and consent. The consent answer lives in the preference store, and settings load lazily
 * on first use.
 */
#include "engine/ads/AdsNetwork.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"
#include "engine/ads/AdsPlatform.h"
#include "engine/ads/AdsScreens.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const std::string kAnswerKey{AdsPlatform::kConsentAnswerKey};

// Stages stay across resets, so the pass is added once per process.
void AddFramePass() {
  static const bool added = [] {
    // The stage looks the network up on each pass instead of capturing it, so it still works after
    // a reset has replaced the instance.
    Engine::Get().AddStage(FrameStage::Tweens, [] { AdsNetwork::Get().Update(); });
    return true;
  }();
  (void)added;
}

std::unique_ptr<AdsNetwork>& Slot() {
  struct Tag {};
  return ResettableStatic<std::unique_ptr<AdsNetwork>, Tag>();
}

// Indexes mLoadRequests, which has three slots, so a format's value must lie between 0 and 2.
int FormatIndex(AdFormat format) { return static_cast<int>(format); }

}  // namespace

AdsNetwork& AdsNetwork::Get() {
  AddFramePass();
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<AdsNetwork>();
  return *slot;
}

double AdsNetwork::Now() const { return Engine::Get().unscaledTime(); }

void AdsNetwork::EnsureSettings() {
  if (mSettingsLoaded) return;
  // Set before loading, so a missing asset is warned about once and not on each access.
  mSettingsLoaded = true;
  if (const auto asset = Resources::LoadText(std::string(AdsPlatform::kSettingsPath))) {
    mSettings.ApplyText(asset->text);
  } else {
    Log::Warning("Ads settings '" + std::string(AdsPlatform::kSettingsPath) + "' not found: network defaults");
  }
}

AdsSettings& AdsNetwork::settings() {
  EnsureSettings();
  return mSettings;
}

// Discards changes made at run time. Consent already applied stays as it is, because EnsureConsent
// reads the setting only while mConsentReady is false.
void AdsNetwork::ReloadSettings() {
  mSettings = AdsSettings{};
  mSettingsLoaded = false;
  EnsureSettings();
}

void AdsNetwork::After(double seconds, std::function<void()> call) {
  // Negative delays count as zero. The sequence number keeps calls due at the same time in the
  // order they were asked for.
  mPending.push_back({Now() + std::max(0.0, seconds), mNextSeq++, std::move(call)});
}

void AdsNetwork::Update() {
  // Runs before the limit is taken, so notices it queues with no delay go out in this same pass.
  AdvanceShowing();
  // Only what was due when the pass began: an answer that asks again at
  // once is answered in a later pass, never in a loop within this one.
  const double now = Now();
  const std::uint64_t limit = mNextSeq;
  std::vector<Pending> due;
  std::erase_if(mPending, [&](Pending& p) {
    if (p.at > now || p.seq >= limit) return false;
    due.push_back(std::move(p));
    return true;
  });
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
  // Due calls have already left mPending, so a call may use After without disturbing this loop.
  for (Pending& p : due) p.call();
}

void AdsNetwork::Initialize(std::function<void()> onComplete) {
  if (mInitialized) {
    After(0, std::move(onComplete));
    return;
  }
  // Calls made during the latency join the waiting list, and only the first one starts the timer.
  if (onComplete) mInitWaiters.push_back(std::move(onComplete));
  if (mInitStarted) return;
  mInitStarted = true;
  After(settings().initLatency, [this] {
    // Set before the waiters run, so they can load adverts at once and a nested Initialize takes
    // the short path above.
    mInitialized = true;
    Log::Info("Ads platform initialised");
    std::vector<std::function<void()>> waiters = std::move(mInitWaiters);
    mInitWaiters.clear();
    for (auto& waiter : waiters) waiter();
  });
}

// The first failing check decides the error, so a missing initialisation hides a bad id or absent
// consent.
std::optional<AdError> AdsNetwork::LoadOutcome(const std::string& adUnitId) {
  const AdsSettings& s = settings();
  if (!mInitialized) return AdError{1, "Ads platform is not initialised"};
  if (adUnitId.empty()) return AdError{2, "Invalid ad unit id"};
  const ConsentStatus consent = consentStatus();
  if (consent != ConsentStatus::Obtained && consent != ConsentStatus::NotRequired) {
    return AdError{3, "No consent to request ads"};
  }
  if (s.loadFail) return AdError{4, "Simulated load failure"};
  if (!s.fill) return AdError{5, "No fill"};
  if (s.fillRate < 1) {
    // The draw lies in [0, 1): a rate of 0.3 fills for draws below 0.3, and a rate of 0 never
    // fills. At rates of 1 or more no random number is used up.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(mRandom);
    if (draw >= s.fillRate) return AdError{5, "No fill"};
  }
  return std::nullopt;
}

void AdsNetwork::RequestLoad(AdFormat format, const std::string& adUnitId,
                             std::function<void(std::optional<AdError>)> answer) {
  // Counted when asked, so loads that later fail are included.
  ++mLoadRequests[FormatIndex(format)];
  // Decided when the answer is due, so a change of fill in between counts.
  After(settings().loadLatency, [this, adUnitId, answer = std::move(answer)] { answer(LoadOutcome(adUnitId)); });
}

int AdsNetwork::loadRequests(AdFormat format) const { return mLoadRequests[FormatIndex(format)]; }

void AdsNetwork::Notify(const std::shared_ptr<FullScreenAd>& ad, std::function<void(FullScreenAd&)> call) {
  // The captured pointer keeps the ad alive until delivery, and the destroyed check happens then,
  // not when queued.
  After(0, [ad, call = std::move(call)] {
    if (!ad->IsDestroyed()) call(*ad);
  });
}

void AdsNetwork::Show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdReward&)> onReward) {
  const auto fail = [this, &ad](std::string message) {
    Notify(ad, [message = std::move(message)](FullScreenAd& a) {
      // The handler is copied before the call, so it may replace or clear the ad's own field while
      // running.
      if (auto callback = a.OnAdFullScreenContentFailed) callback(AdError{10, message});
    });
  };
  if (!ad->CanShowAd()) {
    fail("The advert was already shown");
    return;
  }
  // Set before the two checks below, so an advert refused by either of them is marked used as
  // well.
  ad->mUsed = true;
  if (mShowing) {
    fail("Another advert is on screen");
    return;
  }
  // This call also makes sure the settings are loaded, which lets the lines below read mSettings
  // directly.
  if (settings().showFail) {
    fail("Simulated show failure");
    return;
  }
  mShowing = ad;
  mOnReward = std::move(onReward);
  mShowStart = Now();
  mEnded = false;
  const AdsScreens::AdvertView view =
      AdsScreens::BuildAdvert(ad->Format(), ad->AdUnitId(), [] { AdsNetwork::Get().Close(); });
  mAdvertView = view.root;
  mCountdown = view.countdown;
  if (ui::Text* text = mCountdown.Get()) text->text = AdsScreens::CountdownText(ad->Format(), mSettings.adSeconds);
  // Queued ahead of the paid notice; with equal due times the sequence number delivers opened
  // first.
  Notify(ad, [](FullScreenAd& a) {
    if (auto callback = a.OnAdFullScreenContentOpened) callback();
  });
  // The value is in millionths of the currency unit: revenue of 0.0025 becomes 2500.
  const AdValue value{static_cast<std::int64_t>(std::llround(mSettings.revenuePerImpression * 1e6)), mSettings.currency,
                      mSettings.precision};
  Notify(ad, [value](FullScreenAd& a) {
    if (auto callback = a.OnAdPaid) callback(value);
  });
}

// Interstitial is also the answer when nothing is shown, so check showing() first.
AdFormat AdsNetwork::showingFormat() const { return mShowing ? mShowing->Format() : AdFormat::Interstitial; }

double AdsNetwork::secondsLeft() const {
  if (!mShowing) return 0;
  return std::max(0.0, mSettings.adSeconds - (Now() - mShowStart));
}

void AdsNetwork::AdvanceShowing() {
  if (!mShowing) return;
  const AdsSettings& s = settings();
  const double elapsed = Now() - mShowStart;
  if (ui::Text* text = mCountdown.Get()) text->text = AdsScreens::CountdownText(mShowing->Format(), secondsLeft());
  // With adSeconds at 30, an automatic viewer who does not watch in full leaves at 15.
  if (s.autoClose && !s.watchFull && elapsed >= s.adSeconds / 2) {
    Close();  // the viewer skips: no reward
    return;
  }
  // Without autoClose the advert stays up after its end, and mEnded stops the reward being queued
  // again each frame.
  if (mEnded || elapsed < s.adSeconds) return;
  mEnded = true;
  if (mShowing->Format() == AdFormat::Rewarded && mOnReward) {
    const AdReward reward{"reward", 1};
    const int times = s.doubleReward ? 2 : 1;
    for (int i = 0; i < times; ++i) {
      // The reward callback is copied into the notice because Close clears mOnReward. Being queued
      // before Close, rewards arrive ahead of the closed notice.
      Notify(mShowing, [onReward = mOnReward, reward](FullScreenAd&) { onReward(reward); });
    }
  }
  if (s.autoClose) Close();
}

bool AdsNetwork::Close() {
  if (!mShowing) return false;
  std::shared_ptr<FullScreenAd> ad = std::move(mShowing);
  // The slot is freed before the closed notice is delivered, so its handler can show another
  // advert.
  mShowing = nullptr;
  mOnReward = nullptr;
  if (GameObject* view = mAdvertView.Get()) engine::Destroy(view);
  mAdvertView.Reset();
  mCountdown.Reset();
  Notify(ad, [](FullScreenAd& a) {
    if (auto callback = a.OnAdFullScreenContentClosed) callback();
  });
  return true;
}

void AdsNetwork::SetConsentAtLaunch(ConsentAtLaunch consent) {
  // Going through settings() loads the asset first, so a later first load cannot overwrite this
  // choice.
  settings().consent = consent;
  mConsentReady = false;
}

void AdsNetwork::EnsureConsent() {
  if (mConsentReady) return;
  // Applied once until cleared, so later status queries do not write the launch answer over the
  // stored one. NotRequired and Required leave any stored answer alone.
  mConsentReady = true;
  PrefStore& store = Prefs::Current();
  switch (settings().consent) {
    case ConsentAtLaunch::NotRequired:
      mConsentRequired = false;
      break;
    case ConsentAtLaunch::Required:
      mConsentRequired = true;
      break;
    case ConsentAtLaunch::Obtained:
      mConsentRequired = true;
      store.SetInt(kAnswerKey, 1);
      break;
    case ConsentAtLaunch::Denied:
      mConsentRequired = true;
      store.SetInt(kAnswerKey, -1);
      break;
  }
}

ConsentStatus AdsNetwork::consentStatus() {
  EnsureConsent();
  if (!mConsentRequired) return ConsentStatus::NotRequired;
  // A refusal (-1) reads as Required, just like no answer (0), so loads are still turned down.
  return Prefs::Current().GetInt(kAnswerKey, 0) == 1 ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void AdsNetwork::UpdateConsent(std::function<void(std::optional<FormError>)> callback) {
  EnsureConsent();
  After(settings().consentLatency, [callback = std::move(callback)] {
    if (callback) callback(std::nullopt);
  });
}

void AdsNetwork::ShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> callback) {
  EnsureConsent();
  // A second request gets an error and leaves the first one's mFormDone in place.
  if (mFormShowing) {
    After(0, [callback = std::move(callback)] {
      if (callback) callback(FormError{1, "A consent form is already showing"});
    });
    return;
  }
  // An answer kept from an earlier launch, either way, is not asked again.
  if (!mConsentRequired || Prefs::Current().HasKey(kAnswerKey)) {
    After(0, [callback = std::move(callback)] {
      if (callback) callback(std::nullopt);
    });
    return;
  }
  mFormShowing = true;
  mFormDone = std::move(callback);
  mConsentView = AdsScreens::BuildConsentDialog([](bool accept) { AdsNetwork::Get().AnswerConsent(accept); });
}

bool AdsNetwork::AnswerConsent(bool accept) {
  if (!mFormShowing) return false;
  mFormShowing = false;
  PrefStore& store = Prefs::Current();
  // The answer is stored before the callback is queued, so the callback sees the new status.
  store.SetInt(kAnswerKey, accept ? 1 : -1);
  store.Flush();
  Log::Info(accept ? "Consent form answered: accepted" : "Consent form answered: declined");
  if (GameObject* view = mConsentView.Get()) engine::Destroy(view);
  mConsentView.Reset();
  std::function<void(std::optional<FormError>)> done = std::move(mFormDone);
  mFormDone = nullptr;
  After(0, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
  return true;
}

// The launch setting is applied again on next use, so Obtained or Denied writes its answer back.
void AdsNetwork::ResetConsent() {
  Prefs::Current().DeleteKey(kAnswerKey);
  mConsentReady = false;
}

}  // namespace engine
