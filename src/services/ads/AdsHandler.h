#pragma once
// The publisher's advert handler: keeps one interstitial and one rewarded
// advert loaded through the ads platform, paces and retries the requests,
// and turns the platform's callbacks into its own notices (lists of
// callables without arguments; subscribers add and remove themselves).

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/QvSingleton.h"
#include "framework/Signal.h"
#include "services/ads/RequestType.h"
#include "services/ads/WaitRequest.h"

namespace engine {
class InterstitialAd;
class RewardedAd;
class BannerView;
struct AdError;
}  // namespace engine

namespace pinloop {

class AdsHandler : public QvSingletonMonoBehavior<AdsHandler> {
 public:
  using Notice = Signal<>;

  static constexpr const char* SDK_NAME = "PinloopSimNetwork";

  AdsHandler();
  ~AdsHandler() override;

  std::string rewardTestId;
  std::string interTestId;
  std::string bannerTestId;
  std::string rewardId;
  std::string interId;
  std::string bannerId;

  Notice OnADInitEvent;
  Notice OnInterLoadFailEvent;
  Notice OnInterLoadSucceedEvent;
  Notice OnInterShownEvent;
  Notice OnInterSucceedShownEvent;
  Notice OnInterFailedToShowEvent;
  Notice OnInterCloseEvent;
  Notice OnRVLoadSucceedEvent;
  Notice OnRVLoadFailedEvent;
  Notice OnRVShownEvent;
  Notice OnRVCloseEvent;
  Notice OnRVRewardUserEvent;
  Notice OnRVFailedToShowEvent;
  Notice OnBannerLoadSucceedEvent;
  Notice OnBannerLoadFailEvent;
  Notice OnBannerClickEvent;
  Notice OnBannerShownEvent;
  Notice OnBannerCloseEvent;

  bool IsBannerLoad = false;
  bool isInitSuccess = false;
  bool isWaitShowBanner = false;
  std::vector<WaitRequest> waitRequestList;
  // The load of each type in flight (routine started, answer not yet in), or none.
  engine::RoutineHandle CoLoadReward;
  engine::RoutineHandle CoLoadInter;
  engine::RoutineHandle CoLoadBanner;
  std::shared_ptr<engine::RewardedAd> rewardedAd;
  std::shared_ptr<engine::InterstitialAd> interAd;
  std::shared_ptr<engine::BannerView> bannerAD;

  void Init();

  void LoadInterAD();
  bool IsInterstitialADReady() const;
  void ShowInterstitialAD();
  void LoadRewardAD();
  bool IsRewardADReady() const;
  void ShowRewardAD();
  void LoadBenner();
  void ShowBanner();
  void HideBanner();

  bool IsReadyRequest(RequestType type) const;
  void AddRequestDelayTime(RequestType type);
  void AddRequestFailTime(RequestType type);
  void RemoveRequestFailTime(RequestType type);

 protected:
  void Update() override;

 private:
  engine::Routine CoLoad(RequestType type);
  void SendRequest(RequestType type);
  void OnPlatformInitialized();

  void OnInterLoaded(std::shared_ptr<engine::InterstitialAd> ad);
  void OnInterLoadFailed(const engine::AdError& error);
  void OnInterOpened();
  void OnInterFailedToShow(const engine::AdError& error);
  void OnInterClosed();

  void OnRewardLoaded(std::shared_ptr<engine::RewardedAd> ad);
  void OnRewardLoadFailed(const engine::AdError& error);
  void OnRewardOpened();
  void OnRewardFailedToShow(const engine::AdError& error);
  void OnRewardClosed();
  void OnUserEarnedReward();

  void OnBannerLoaded();
  void OnBannerLoadFailed(const engine::AdError& error);

  engine::RoutineHandle& LoadSlot(RequestType type);
  // The rewarded advert on screen has had its reward reported.
  bool mRewardReported = true;
};

}  // namespace pinloop
