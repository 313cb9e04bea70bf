#pragma once
// The ads platform as the game sees it (initialisation; the adverts and the
// consent side have their own headers), plus the controls of the simulated
// network that hosts, scripts and tests use: its settings, the consent
// situation at launch, and the viewer's part (closing an advert, answering
// the consent form).
//
// Time is the engine's unscaled frame time; every callback is delivered on
// the main thread from the platform's frame pass (after the routines of a
// frame), never from inside the call that asked for it.

#include <functional>
#include <string_view>

#include "engine/ads/AdsSettings.h"
#include "engine/ads/FullScreenAd.h"

namespace engine::AdsPlatform {

inline constexpr std::string_view kSettingsPath = "Ads/Network";
// Preference key of the consent answer: 1 given, -1 refused, absent none.
inline constexpr std::string_view kConsentAnswerKey = "AdsPlatform_ConsentAnswer";

// Starts the platform; onComplete runs once it is ready (later, on the main thread).
void Initialize(std::function<void()> onComplete);
bool IsInitialized();

// The network's behaviour, read from the settings asset on first use in a run.
AdsSettings& Settings();
// Reads the settings asset again over the defaults.
void ReloadSettings();
// One setting by key, as in the settings asset ("fill", "on").
bool ApplySetting(std::string_view key, std::string_view value);
// The consent situation of this launch; takes effect when the consent side
// is first used in the run (call it before the game starts).
void SetConsentStatusAtLaunch(ConsentAtLaunch consent);

// A full-screen advert is on screen.
bool IsShowing();
AdFormat ShowingFormat();
// Seconds of the shown advert still to play (0 when none is shown).
double ShowingSecondsLeft();
// The viewer presses the advert's close button: a rewarded advert closed
// before its end grants nothing. False when no advert is shown.
bool CloseAdvert();

bool IsConsentFormShowing();
// The viewer answers the consent form; false when no form is showing.
bool AnswerConsentForm(bool accept);

// Requests answered so far in this run, by format (for tests and reports).
int LoadRequestCount(AdFormat format);

}  // namespace engine::AdsPlatform
