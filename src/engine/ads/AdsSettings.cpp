/*
 * Turns settings text into AdsSettings fields. ApplyText cuts the text into lines and hands each
 * key and value to Apply, which normalizes the key, picks the parser that suits the field and logs
 * what it cannot use. Lines take effect one by one in text order, so a repeated key ends with its
 * last good value.
 */
#include "engine/ads/AdsSettings.h"

#include <array>
#include <optional>

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

namespace engine {

namespace {

constexpr std::array<ConsentAtLaunch, 4> kConsentMembers{ConsentAtLaunch::NotRequired, ConsentAtLaunch::Required,
                                                         ConsentAtLaunch::Obtained, ConsentAtLaunch::Denied};
// Paired with kConsentMembers by index, so a new enumerator needs an entry at the same position in
// both arrays.
constexpr std::array<std::string_view, 4> kConsentNames{"not-required", "required", "obtained", "denied"};

// Returns nullopt for text it cannot read, so that a typo is not taken for false: " Yes " gives
// true, "2" gives nullopt.
std::optional<bool> ParseSwitch(std::string_view text) {
  text = TrimSpaces(text);
  for (std::string_view on : {"on", "true", "1", "yes"}) {
    if (EqualsIgnoreCase(text, on)) return true;
  }
  for (std::string_view off : {"off", "false", "0", "no"}) {
    if (EqualsIgnoreCase(text, off)) return false;
  }
  return std::nullopt;
}

// Non-negative and finite: a negative latency or duration makes no sense.
std::optional<double> ParseSeconds(std::string_view text) {
  const std::optional<double> value = ParseDouble(text);
  // Written as a negated >= so that NaN is refused too; a plain < 0 test would let it through. The
  // upper bound keeps infinity out.
  if (!value || !(*value >= 0) || *value > 1e9) return std::nullopt;
  return value;
}

// Lets one comparison per key cover its spellings: " Show-Fail" becomes "show_fail". Only ASCII
// letters are lowered, whatever the locale.
std::string NormalKey(std::string_view key) {
  std::string normal(TrimSpaces(key));
  for (char& c : normal) {
    if (c == '-') c = '_';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return normal;
}

}  // namespace

std::string_view EnumName(ConsentAtLaunch value) { return NameOf(kConsentMembers, kConsentNames, value); }
std::span<const ConsentAtLaunch> EnumMembers(ConsentAtLaunch) { return kConsentMembers; }

bool AdsSettings::Apply(std::string_view rawKey, std::string_view value) {
  const std::string key = NormalKey(rawKey);
  // The two setters write the field only after a successful parse, so a bad value leaves the
  // earlier one in force.
  const auto setSwitch = [&](bool& field) {
    const std::optional<bool> parsed = ParseSwitch(value);
    if (parsed) field = *parsed;
    return parsed.has_value();
  };
  const auto setSeconds = [&](double& field) {
    const std::optional<double> parsed = ParseSeconds(value);
    if (parsed) field = *parsed;
    return parsed.has_value();
  };
  bool ok = false;
  bool known = true;
  if (key == "fill") {
    ok = setSwitch(fill);
  } else if (key == "fill_rate") {
    const std::optional<double> rate = ParseDouble(value);
    // Both ends are allowed, while NaN fails the comparisons and is refused.
    ok = rate && *rate >= 0 && *rate <= 1;
    if (ok) fillRate = *rate;
  } else if (key == "load_latency") {
    ok = setSeconds(loadLatency);
  } else if (key == "init_latency") {
    ok = setSeconds(initLatency);
  } else if (key == "consent_latency") {
    ok = setSeconds(consentLatency);
  } else if (key == "load_fail") {
    ok = setSwitch(loadFail);
  } else if (key == "show_fail") {
    ok = setSwitch(showFail);
  } else if (key == "watch") {
    const std::string_view v = TrimSpaces(value);
    ok = EqualsIgnoreCase(v, "full") || EqualsIgnoreCase(v, "skip");
    if (ok) watchFull = EqualsIgnoreCase(v, "full");
  } else if (key == "auto_close") {
    ok = setSwitch(autoClose);
  } else if (key == "ad_seconds") {
    ok = setSeconds(adSeconds);
  } else if (key == "revenue") {
    const std::optional<double> revenue = ParseDouble(value);
    // The upper bound is exclusive: 999999.5 passes, 1000000 does not.
    ok = revenue && *revenue >= 0 && *revenue < 1e6;
    if (ok) revenuePerImpression = *revenue;
  } else if (key == "currency") {
    currency = std::string(TrimSpaces(value));
    ok = !currency.empty();
  } else if (key == "precision") {
    const std::optional<AdPrecision> parsed = EnumParse<AdPrecision>(value, true);
    ok = parsed.has_value();
    if (ok) precision = *parsed;
  } else if (key == "double_reward") {
    ok = setSwitch(doubleReward);
  } else if (key == "consent") {
    const std::optional<ConsentAtLaunch> parsed = EnumFromName<ConsentAtLaunch>(TrimSpaces(value), true);
    ok = parsed.has_value();
    if (ok) consent = *parsed;
  } else {
    known = false;
  }
  if (!known) {
    Log::Warning("Ads settings: unknown key '" + std::string(rawKey) + "'");
  } else if (!ok) {
    Log::Warning("Ads settings: bad value '" + std::string(value) + "' for " + key);
  }
  return ok;
}

void AdsSettings::ApplyText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline must empty the text explicitly: npos + 1 wraps to 0, and
    // substr(0) would return the same text for ever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Cut before trimming, so "fill off # note" leaves "fill off" and a pure comment line ends up
    // empty. A value therefore cannot contain '#'.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = TrimSpaces(line);
    if (line.empty()) continue;
    const std::size_t tab = line.find_first_of("\t ");
    if (tab == std::string_view::npos) {
      Log::Warning("Ads settings: no value in line '" + std::string(line) + "'");
      continue;
    }
    // The result can be ignored because Apply has already logged a failure, and the following
    // lines still count.
    Apply(line.substr(0, tab), TrimSpaces(line.substr(tab + 1)));
  }
}

}  // namespace engine
