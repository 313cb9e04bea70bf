/*
 * Showing passes the network a shared pointer to the advert, so it must already be owned by a
 * shared_ptr; Destroy drops its callbacks.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdsNetwork.h"

namespace engine {

void FullScreenAd::Destroy() {
  mDestroyed = true;
  OnAdFullScreenContentOpened = nullptr;
  OnAdFullScreenContentClosed = nullptr;
  OnAdFullScreenContentFailed = nullptr;
  OnAdPaid = nullptr;
}

void FullScreenAd::ShowContent(std::function<void(const AdReward&)> onReward) {
  AdsNetwork::Get().Show(shared_from_this(), std::move(onReward));
}

}  // namespace engine
