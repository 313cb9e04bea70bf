#pragma once
// A loaded full-screen advert of the simulated network: shown at most once.
// Its callbacks arrive on the main thread from the platform's frame pass;
// after Destroy() none arrive any more.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdsTypes.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void(const AdValue&)> OnAdPaid;

  // Loaded, not yet shown, not destroyed.
  bool CanShowAd() const { return !mUsed && !mDestroyed; }
  void Destroy();
  bool IsDestroyed() const { return mDestroyed; }
  const std::string& AdUnitId() const { return mAdUnitId; }
  AdFormat Format() const { return mFormat; }

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId) : mFormat(format), mAdUnitId(std::move(adUnitId)) {}
  // Rewarded adverts pass the reward callback; interstitials pass none.
  void ShowContent(std::function<void(const AdReward&)> onReward);

 private:
  friend class AdsNetwork;
  AdFormat mFormat;
  std::string mAdUnitId;
  bool mUsed = false;
  bool mDestroyed = false;
};

}  // namespace engine
