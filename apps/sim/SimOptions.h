#pragma once
// Command line of the headless runner.

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdsSettings.h"

namespace pinloop::sim {

struct SimOptions {
  // Game time run after the script: frames, or seconds when given.
  long long frames = 600;
  std::optional<double> seconds;
  double fps = 60;
  std::string saveDir;   // empty: the default data directory
  std::string assetDir;  // empty: the default asset folder
  bool fresh = false;    // start from an empty store in the save folder
  bool autoplay = false;
  std::string script;    // a file, or "-" for standard input
  std::string report;    // an HTML file to write
  std::optional<double> clockStart;  // Unix seconds; the real time when absent
  bool quiet = false;
  bool help = false;
  // The simulated ads platform at launch: its consent situation, and how
  // long a shown advert plays in game time.
  engine::ConsentAtLaunch consent = engine::ConsentAtLaunch::NotRequired;
  double adSeconds = 5;
};

struct ParseResult {
  std::optional<SimOptions> options;
  std::string error;  // one line, when options is empty
};

ParseResult ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();

}  // namespace pinloop::sim
