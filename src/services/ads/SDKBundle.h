#pragma once
// The publisher bundle's settings: advert unit ids, analytics keys, log
// level and the interstitial intervals. Read from the text asset
// "SDKBundle/Settings" (lines of key<TAB>value, '#' starts a comment); until
// it is read, and for keys it lacks, the defaults below hold.

#include <string>

#include "services/ads/PelLog.h"

namespace pinloop {

struct SDKBundleSettings {
  std::string RewardId;
  std::string InterId;
  std::string BannerId;
  std::string RewardTestId;
  std::string InterTestId;
  std::string BannerTestId;
  // Public identifiers of the two analytics channels (no secrets: those are
  // given to a release build by its build machine, never kept in assets).
  std::string AnalyticsGameKey;
  std::string CustomChannelAppId;
  PelLog::Level LogLevel = PelLog::Level::Info;
  bool IsEnableOpenIntervalTime = true;
  float FirstOpenInterIntervalTime = 180;
  float OpenInterIntervalTime = 60;
  float InterIntervalTime = 15;
};

class SDKBundle {
 public:
  static constexpr const char* kDefaultPath = "SDKBundle/Settings";

  // Reads the asset; false when it is missing (the defaults stay).
  static bool Load();
  static bool IsLoaded();
  // The asset path, for tests; back to the default with the other statics.
  static void SetSettingsPath(std::string path);

  static const SDKBundleSettings& Settings();

  static bool IsEnableOpenIntervalTime() { return Settings().IsEnableOpenIntervalTime; }
  static float GetFirstOpenInterIntervalTime() { return Settings().FirstOpenInterIntervalTime; }
  static float GetOpenInterIntervalTime() { return Settings().OpenInterIntervalTime; }
  static float GetInterIntervalTime() { return Settings().InterIntervalTime; }
};

}  // namespace pinloop
