/*
 * Reads the bundle settings from a text asset into one shared, resettable state. Load parses line
 * by line into a fresh settings object, with Apply placing each value in its field, and replaces
 * the shared settings only at the end. Settings triggers the first load itself, so callers need
 * not call Load beforehand.
 */
#include "services/ads/SDKBundle.h"

#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"

namespace pinloop {

namespace {

struct State {
  SDKBundleSettings settings;
  bool loaded = false;
  // Set by a failed load as well, so Settings does not look for a missing asset again at every
  // read.
  bool tried = false;
  std::string path = SDKBundle::kDefaultPath;
};
State& S() {
  struct Tag {};
  return engine::ResettableStatic<State, Tag>();
}

// An empty result means unreadable, which lets Apply warn and keep the default instead of taking
// it for false.
std::optional<bool> ParseBool(std::string_view text) {
  if (engine::EqualsIgnoreCase(text, "true") || text == "1") return true;
  if (engine::EqualsIgnoreCase(text, "false") || text == "0") return false;
  return std::nullopt;
}

// Intervals are seconds: negative or absurd values are refused.
std::optional<float> ParseInterval(std::string_view text) {
  const std::optional<float> value = engine::ParseFloat(text);
  // Written as a negated comparison so that NaN is refused too; 1e7 seconds is about 115 days.
  if (!value || !(*value >= 0) || *value > 1e7F) return std::nullopt;
  return value;
}

// Keys must match in letter case. A bad interval or switch leaves its field as it was, and an
// unknown key only logs a warning.
void Apply(SDKBundleSettings& s, std::string_view key, std::string_view value) {
  const auto setText = [&](std::string& field) { field = std::string(value); };
  const auto setInterval = [&](float& field) {
    if (const auto parsed = ParseInterval(value)) {
      field = *parsed;
    } else {
      engine::Log::Warning("SDKBundle settings: bad interval '" + std::string(value) + "' for " + std::string(key));
    }
  };
  if (key == "RewardId") return setText(s.RewardId);
  if (key == "InterId") return setText(s.InterId);
  if (key == "BannerId") return setText(s.BannerId);
  if (key == "RewardTestId") return setText(s.RewardTestId);
  if (key == "InterTestId") return setText(s.InterTestId);
  if (key == "BannerTestId") return setText(s.BannerTestId);
  if (key == "AnalyticsGameKey") return setText(s.AnalyticsGameKey);
  if (key == "CustomChannelAppId") return setText(s.CustomChannelAppId);
  if (key == "LogLevel") {
    s.LogLevel = PelLog::ParseLevel(value);
    return;
  }
  if (key == "IsEnableOpenIntervalTime") {
    if (const auto parsed = ParseBool(value)) {
      s.IsEnableOpenIntervalTime = *parsed;
    } else {
      engine::Log::Warning("SDKBundle settings: bad switch '" + std::string(value) + "' for " + std::string(key));
    }
    return;
  }
  if (key == "FirstOpenInterIntervalTime") return setInterval(s.FirstOpenInterIntervalTime);
  if (key == "OpenInterIntervalTime") return setInterval(s.OpenInterIntervalTime);
  if (key == "InterIntervalTime") return setInterval(s.InterIntervalTime);
  engine::Log::Warning("SDKBundle settings: unknown key '" + std::string(key) + "'");
}

}  // namespace

bool SDKBundle::Load() {
  State& state = S();
  state.tried = true;
  const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(state.path);
  // Settings from an earlier load stay in place here.
  if (!asset) return false;
  // Starts from the defaults, so on a reload a key that has left the asset falls back to its
  // default.
  SDKBundleSettings settings;
  std::string_view text = asset->text;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A '#' cuts the line wherever it stands, so a value cannot contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = engine::TrimSpaces(line);
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      engine::Log::Warning("SDKBundle settings: no value in line '" + std::string(line) + "'");
      continue;
    }
    Apply(settings, engine::TrimSpaces(line.substr(0, tab)), engine::TrimSpaces(line.substr(tab + 1)));
  }
  state.settings = std::move(settings);
  state.loaded = true;
  return true;
}

bool SDKBundle::IsLoaded() { return S().loaded; }

// Clearing tried makes the next Settings call load from the new path.
void SDKBundle::SetSettingsPath(std::string path) {
  S().path = std::move(path);
  S().tried = false;
  S().loaded = false;
  S().settings = {};
}

// The reference is to the shared state, so a later load changes the values seen through it.
const SDKBundleSettings& SDKBundle::Settings() {
  // Readers that come before the bundle (or without one) still see the asset.
  if (!S().tried) Load();
  return S().settings;
}

}  // namespace pinloop
