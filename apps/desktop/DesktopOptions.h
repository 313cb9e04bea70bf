#pragma once
// Command line of the desktop player.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pinloop::desktop {

struct DesktopOptions {
  int width = 540;
  int height = 960;
  std::string saveDir;     // empty: the default data directory
  long long frames = 0;    // above 0: run this many fixed steps as fast as possible, then quit
  // Above 0 with `frames`: draw only the last this many of them (the game
  // runs every one), so a long scripted run costs little more than its game.
  long long drawLast = 0;
  std::string screenshot;  // a PNG of the last frame, written before quitting
  // What the scene puts where in that frame, as JSON (see ScreenshotInfo.h).
  std::string screenshotInfo;
  // Print how long the first frame with the game Ready took from `started`, and quit after it.
  bool timeToReady = false;
  // Steps run after the first Ready frame (see DesktopScript.h); empty: none.
  std::string run;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  bool help = false;
};

struct DesktopParse {
  std::optional<DesktopOptions> options;
  std::string error;  // one line, when options is empty
};

DesktopParse ParseDesktopOptions(const std::vector<std::string>& args);
std::string DesktopUsage();

}  // namespace pinloop::desktop
