/*
 * Forwards the public ads functions to the single AdsNetwork, holding no state of its own. Each
 * call fetches the instance anew, so even a plain query creates it and adds its frame pass if
 * needed.
 */
#include "engine/ads/AdsPlatform.h"

#include "engine/ads/AdsNetwork.h"

namespace engine::AdsPlatform {

void Initialize(std::function<void()> onComplete) { AdsNetwork::Get().Initialize(std::move(onComplete)); }
bool IsInitialized() { return AdsNetwork::Get().initialized(); }

AdsSettings& Settings() { return AdsNetwork::Get().settings(); }
void ReloadSettings() { AdsNetwork::Get().ReloadSettings(); }
// Settings() loads the asset before the value is applied, so a later first use cannot undo it.
bool ApplySetting(std::string_view key, std::string_view value) { return Settings().Apply(key, value); }
void SetConsentStatusAtLaunch(ConsentAtLaunch consent) { AdsNetwork::Get().SetConsentAtLaunch(consent); }

bool IsShowing() { return AdsNetwork::Get().showing(); }
AdFormat ShowingFormat() { return AdsNetwork::Get().showingFormat(); }
double ShowingSecondsLeft() { return AdsNetwork::Get().secondsLeft(); }
bool CloseAdvert() { return AdsNetwork::Get().Close(); }

bool IsConsentFormShowing() { return AdsNetwork::Get().consentFormShowing(); }
bool AnswerConsentForm(bool accept) { return AdsNetwork::Get().AnswerConsent(accept); }

int LoadRequestCount(AdFormat format) { return AdsNetwork::Get().loadRequests(format); }

}  // namespace engine::AdsPlatform
