#pragma once
// The consent side of the ads platform: the player's consent status, an
// update request and the consent form. The answer given on the form is kept
// in the preference store across launches.

#include <functional>
#include <optional>

#include "engine/ads/AdsTypes.h"

namespace engine {

namespace ConsentInformation {
ConsentStatus GetConsentStatus();
// Obtained or NotRequired.
bool CanRequestAds();
// Refreshes the status; the callback gets an error or none, later, on the main thread.
void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<FormError>)> callback);
// Forgets the kept answer.
void Reset();
}  // namespace ConsentInformation

namespace ConsentForm {
// Shows the form when consent is required and not yet answered; the callback
// runs once it is answered, or at once (next frame pass) when no form is needed.
void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> callback);
}  // namespace ConsentForm

}  // namespace engine
