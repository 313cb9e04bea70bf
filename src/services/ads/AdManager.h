#pragma once
// The game's advert facade: paces interstitials by time, keeps the callbacks
// of the rewarded advert being shown, counts adverts and reports the advert
// funnel to analytics. Below it, AdsHandler loads and shows.
//
// A rewarded advert's done callback runs at most once per watched advert,
// 0.1 s after the reward notice (listeners of LGRVRewardUser run first). A
// caller whose callback touches a window or another scene object must hold
// it through an engine::Handle and do nothing once it is gone
// (DataMgr::WhileAlive builds such a callback).

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/QvSingleton.h"
#include "services/ads/WaitLogEvent.h"

namespace pinloop {
class AdsHandler;
}

namespace pinloop::Pellora {

class AdManager : public QvSingletonMonoBehavior<AdManager> {
 public:
  static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
  static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
  static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";

  AdManager();
  ~AdManager() override;

  float curInterTime = 0;
  std::string AdName;
  bool isReadyInterTime = false;
  std::function<void()> rewardDoneCallBack;
  std::function<void()> rewardFailedCallBack;
  double delayRewardTime = 0.1;
  WaitLogEvent interLogEvent{0};
  WaitLogEvent rewardLogEvent{1};
  std::vector<int> adCountList{1, 5, 10, 15, 20};
  bool IsPlayingAD = false;
  float interIntervalTime = 0;
  float cutdownOpenTime = 0;

  int RewardAdCount() const { return m_rewardAdCount; }
  void RewardAdCount(int value);
  int InterstitialAdCount() const { return m_intertitialAdCount; }
  void InterstitialAdCount(int value);
  bool IsFirstOpen() const { return m_isFirstOpen; }
  void IsFirstOpen(bool value);

  // Once, from the consent flow; a second call does nothing.
  void Init();
  bool IsInited() const { return mInited; }

  bool IsInterstitialADReady() const;
  bool IsRewardADReady() const;
  bool IsInterstitialCanShow() const;
  bool IsBannerADReady() const;
  void ShowBannerAD();
  void HideBannerAD();

  void ShowInterstitialAD();
  void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                    std::function<void()> failedCallBack);

  void ResetInterTime();
  void OnInterClose();
  void OnRVClose();
  void OnRVRewardUser();
  void OnRVFailedToShow();
  void OnInterFailedToShow();
  void LogAdCount(const std::string& name, int count);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine CoDelayReward(std::function<void()> doneCallBack);
  void Unsubscribe();

  int m_rewardAdCount = 0;
  int m_intertitialAdCount = 0;
  bool m_isFirstOpen = true;
  bool mInited = false;
  // A rewarded advert was shown and its reward has not been counted yet.
  bool mAwaitingReward = false;
  engine::Handle<AdsHandler> mHandler;
  int mInterCloseId = 0;
  int mInterFailedId = 0;
  int mRVCloseId = 0;
  int mRVRewardId = 0;
  int mRVFailedId = 0;
};

}  // namespace pinloop::Pellora
