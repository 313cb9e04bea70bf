/*
 * Requests an interstitial from AdsNetwork and turns the answer into exactly one of two callback
 * arguments: a new advert or an error.
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdsNetwork.h"

namespace engine {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
  AdsNetwork::Get().RequestLoad(AdFormat::Interstitial, adUnitId,
                                [adUnitId, callback = std::move(callback)](std::optional<AdError> error) {
                                  if (!callback) return;
                                  if (error) {
                                    callback(nullptr, std::move(error));
                                  } else {
                                    callback(std::make_shared<InterstitialAd>(adUnitId), std::nullopt);
                                  }
                                });
}

}  // namespace engine
