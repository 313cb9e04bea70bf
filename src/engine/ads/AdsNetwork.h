#pragma once
// The simulated ads network behind the platform's headers: its settings, the
// queue of answers still to deliver, the advert on screen and the consent
// state. One per run; it goes with the other statics.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ads/AdsSettings.h"
#include "engine/ads/FullScreenAd.h"

namespace engine {

class GameObject;
namespace ui {
class Text;
}

class AdsNetwork {
 public:
  static AdsNetwork& Get();

  AdsSettings& settings();
  void ReloadSettings();

  // Runs `call` from the frame pass once `seconds` of unscaled time have passed.
  void After(double seconds, std::function<void()> call);
  void Update();

  void Initialize(std::function<void()> onComplete);
  bool initialized() const { return mInitialized; }

  // Answers a load after the latency: no error means filled.
  void RequestLoad(AdFormat format, const std::string& adUnitId, std::function<void(std::optional<AdError>)> answer);
  int loadRequests(AdFormat format) const;

  void Show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const AdReward&)> onReward);
  bool showing() const { return mShowing != nullptr; }
  AdFormat showingFormat() const;
  double secondsLeft() const;
  bool Close();

  void SetConsentAtLaunch(ConsentAtLaunch consent);
  ConsentStatus consentStatus();
  void UpdateConsent(std::function<void(std::optional<FormError>)> callback);
  void ShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> callback);
  bool consentFormShowing() const { return mFormShowing; }
  bool AnswerConsent(bool accept);
  void ResetConsent();

 private:
  struct Pending {
    double at;
    std::uint64_t seq;
    std::function<void()> call;
  };
  struct Showing;

  double Now() const;
  std::optional<AdError> LoadOutcome(const std::string& adUnitId);
  void EnsureSettings();
  void EnsureConsent();
  void AdvanceShowing();
  // Queues a callback of the ad; it is dropped if the ad is destroyed by then.
  void Notify(const std::shared_ptr<FullScreenAd>& ad, std::function<void(FullScreenAd&)> call);

  AdsSettings mSettings;
  bool mSettingsLoaded = false;
  bool mInitialized = false;
  bool mInitStarted = false;
  std::vector<std::function<void()>> mInitWaiters;
  std::vector<Pending> mPending;
  std::uint64_t mNextSeq = 1;
  std::mt19937 mRandom{20240114U};
  int mLoadRequests[3] = {0, 0, 0};

  std::shared_ptr<FullScreenAd> mShowing;
  std::function<void(const AdReward&)> mOnReward;
  double mShowStart = 0;
  bool mEnded = false;
  Handle<GameObject> mAdvertView;
  Handle<ui::Text> mCountdown;

  bool mConsentReady = false;
  bool mConsentRequired = false;
  bool mFormShowing = false;
  std::function<void(std::optional<FormError>)> mFormDone;
  Handle<GameObject> mConsentView;
};

}  // namespace engine
