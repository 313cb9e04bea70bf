/*
 * Loads a banner through AdsNetwork and tracks its flags; Show has an effect only after a
 * successful load, and Destroy is final.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/AdsNetwork.h"

namespace engine {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId) {
  return std::make_shared<BannerView>(std::move(adUnitId));
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
  if (mDestroyed) return;
  // A weak pointer keeps a pending request from prolonging the banner's life.
  std::weak_ptr<BannerView> weak = weak_from_this();
  AdsNetwork::Get().RequestLoad(AdFormat::Banner, mAdUnitId, [weak](std::optional<AdError> error) {
    const std::shared_ptr<BannerView> self = weak.lock();
    if (!self || self->mDestroyed) return;
    if (error) {
      if (auto callback = self->OnBannerAdLoadFailed) callback(*error);
      return;
    }
    // Set before the callback, so a handler can call Show() straight away.
    self->mLoaded = true;
    if (auto callback = self->OnBannerAdLoaded) callback();
  });
}

void BannerView::Show() {
  if (mLoaded && !mDestroyed) mShown = true;
}

void BannerView::Hide() { mShown = false; }

void BannerView::Destroy() {
  mDestroyed = true;
  mLoaded = false;
  mShown = false;
}

}  // namespace engine
