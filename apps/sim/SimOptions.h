#pragma once
// Command line of the headless runner.

#include <optional>
#include <string>
#include <vector>

namespace pinloop::sim {

struct SimOptions {
  int frames = 600;
  double fps = 60;
  std::string saveDir;   // empty: the default data directory
  std::string assetDir;  // empty: the default asset folder
  bool quiet = false;
  bool help = false;
};

struct ParseResult {
  std::optional<SimOptions> options;
  std::string error;  // one line, when options is empty
};

ParseResult ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsage();

}  // namespace pinloop::sim
