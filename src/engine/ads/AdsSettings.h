#pragma once
// How the simulated ads network behaves. Read from the settings asset
// "Ads/Network" (lines of key<TAB>value, '#' starts a comment) and changeable
// while the game runs, through AdsPlatform::Settings() or ApplySetting.

#include <string>
#include <string_view>

#include "engine/ads/AdsTypes.h"

namespace engine {

// What the consent side looks like at launch.
enum class ConsentAtLaunch {
  NotRequired,  // the player's region needs no consent
  Required,     // consent is needed; an answer kept from an earlier launch still counts
  Obtained,     // consent is needed and was given
  Denied,       // consent is needed and was refused
};

std::string_view EnumName(ConsentAtLaunch value);
std::span<const ConsentAtLaunch> EnumMembers(ConsentAtLaunch);

struct AdsSettings {
  // Whether requests are filled at all, and the share of requests filled.
  bool fill = true;
  double fillRate = 1.0;
  // Seconds (unscaled frame time) between a request and its answer.
  double loadLatency = 0.5;
  double initLatency = 0.1;
  double consentLatency = 0.2;
  // Every load fails with an error / every show fails.
  bool loadFail = false;
  bool showFail = false;
  // A rewarded advert is watched to the end (else the viewer skips it).
  bool watchFull = true;
  // A shown advert closes by itself when it ends (the headless host); else
  // the viewer presses its close button.
  bool autoClose = true;
  // How long a shown advert plays, in seconds.
  double adSeconds = 5.0;
  // Revenue reported for each impression.
  double revenuePerImpression = 0.002;
  std::string currency = "USD";
  AdPrecision precision = AdPrecision::Estimated;
  // Test knob: the network reports a reward twice for one watched advert.
  bool doubleReward = false;
  ConsentAtLaunch consent = ConsentAtLaunch::NotRequired;

  // One setting by its key ("fill", "show_fail" or "show-fail", ...); false
  // with a warning for an unknown key or a bad value, which changes nothing.
  bool Apply(std::string_view key, std::string_view value);
  // Every line of a settings text; bad lines are reported and skipped.
  void ApplyText(std::string_view text);
};

}  // namespace engine
