#pragma once
// The analytics clients' event log: one JSON object per line, appended to
// analytics.jsonl in the data directory beside the save.
//   {"time":1700000000.250,"channel":"design","name":"AdRewardCount:0012","fields":{}}
// time is wall-clock seconds since 1970 UTC; fields keep their order.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Analytics.h"

namespace engine {

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

// analytics.jsonl in the folder of the save file for that save directory
// (empty: the default data directory).
std::filesystem::path AnalyticsFilePath(const std::filesystem::path& overrideDir);

class AnalyticsFile {
 public:
  // Seconds since 1970 UTC; the engine's wall clock unless given.
  using TimeSource = std::function<double()>;

  explicit AnalyticsFile(std::filesystem::path path, TimeSource now = {});
  ~AnalyticsFile();
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  // Receives every event from now on, until destroyed.
  void Install();
  // Appends one line and flushes it, so a crash loses no event. The file and
  // its folder are made at the first line; a file that cannot be written is
  // reported once and the events still reach the log.
  void Write(const AnalyticsEvent& event);

  const std::filesystem::path& Path() const { return mPath; }

  static std::string JsonLine(const AnalyticsEvent& event, double unixSeconds);
  // A JSON string literal with its quotes; bytes that are not UTF-8 become U+FFFD.
  static std::string JsonString(std::string_view text);

 private:
  bool Open();

  std::filesystem::path mPath;
  TimeSource mNow;
  std::ofstream mOut;
  bool mFailed = false;
  int mSink = 0;
};

}  // namespace engine
