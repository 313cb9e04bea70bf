#pragma once
// A banner of the simulated network. It loads like the full-screen adverts
// and keeps a shown / hidden flag; the simulation draws nothing for it.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdsTypes.h"

namespace engine {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string adUnitId);
  explicit BannerView(std::string adUnitId) : mAdUnitId(std::move(adUnitId)) {}

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdValue&)> OnAdPaid;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool IsLoaded() const { return mLoaded; }
  bool IsShown() const { return mShown; }
  const std::string& AdUnitId() const { return mAdUnitId; }

 private:
  std::string mAdUnitId;
  bool mLoaded = false;
  bool mShown = false;
  bool mDestroyed = false;
};

}  // namespace engine
