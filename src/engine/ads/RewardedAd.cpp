/*
 * Requests a rewarded advert from AdsNetwork; the advert object is created only once the request
 * succeeds, and a failure passes null with the error.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/AdsNetwork.h"

namespace engine {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
  AdsNetwork::Get().RequestLoad(AdFormat::Rewarded, adUnitId,
                                [adUnitId, callback = std::move(callback)](std::optional<AdError> error) {
                                  // An empty std::function throws when called, so a load without a
                                  // callback ends here.
                                  if (!callback) return;
                                  if (error) {
                                    callback(nullptr, std::move(error));
                                  } else {
                                    callback(std::make_shared<RewardedAd>(adUnitId), std::nullopt);
                                  }
                                });
}

}  // namespace engine
