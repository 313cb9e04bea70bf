/*
 * Forwards consent calls to the one AdsNetwork, which holds the status, so these functions keep no
 * state of their own.
 */
#include "engine/ads/ConsentInformation.h"

#include "engine/ads/AdsNetwork.h"

namespace engine {

ConsentStatus ConsentInformation::GetConsentStatus() { return AdsNetwork::Get().consentStatus(); }

bool ConsentInformation::CanRequestAds() {
  const ConsentStatus status = GetConsentStatus();
  // Unknown counts as no, so a caller has to wait for a definite status before requesting adverts.
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void ConsentInformation::Update(const ConsentRequestParameters& /*parameters*/,
                                std::function<void(std::optional<FormError>)> callback) {
  AdsNetwork::Get().UpdateConsent(std::move(callback));
}

void ConsentInformation::Reset() { AdsNetwork::Get().ResetConsent(); }

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> callback) {
  AdsNetwork::Get().ShowConsentFormIfRequired(std::move(callback));
}

}  // namespace engine
