/*
 * Turns the command line into a DesktopOptions, or into one line that says what is wrong with it.
 * ParseDesktopOptions walks the arguments once from left to right and stops at the first bad one,
 * so a result holds either complete options or an error. It checks only the form of each value;
 * whether a script or a path works out is found later, by DesktopHost.
 */
#include "DesktopOptions.h"

#include "engine/NumberText.h"

namespace pinloop::desktop {

namespace {

// Both limits are allowed values. The --window error message spells them out, so a change here
// needs one there.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

// Splits at the first x or X: "1280x720" gives 1280 and 720, while "32x960" is refused because 32
// is below kMinSide. The options change only when both sides pass.
bool ParseWindow(const std::string& text, DesktopOptions& options) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const std::optional<int> w = engine::ParseInt32(text.substr(0, x));
  const std::optional<int> h = engine::ParseInt32(text.substr(x + 1));
  if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return false;
  options.width = *w;
  options.height = *h;
  return true;
}

}  // namespace

DesktopParse ParseDesktopOptions(const std::vector<std::string>& args) {
  DesktopOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like, so "--save-dir --help" names a folder called
    // --help. Moving i on keeps the loop from reading the value as an option; at the end of the
    // list it returns false and leaves out alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--time-to-ready") {
      options.timeToReady = true;
    } else if (arg == "--save-dir") {
      if (!value(options.saveDir) || options.saveDir.empty()) return {std::nullopt, "--save-dir needs a folder"};
    } else if (arg == "--frames") {
      // A missing value, text that is no number and a number below 1 all end in the same message.
      const std::optional<long long> frames = value(text) ? engine::ParseInt64(text) : std::nullopt;
      if (!frames || *frames < 1) return {std::nullopt, "--frames needs a whole number of frames, at least 1"};
      options.frames = *frames;
    } else if (arg == "--draw-last") {
      // Accepted without --frames as well; DesktopHost then draws every frame.
      const std::optional<long long> frames = value(text) ? engine::ParseInt64(text) : std::nullopt;
      if (!frames || *frames < 1) return {std::nullopt, "--draw-last needs a whole number of frames, at least 1"};
      options.drawLast = *frames;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshot) || options.screenshot.empty()) {
        return {std::nullopt, "--screenshot needs a file name"};
      }
    } else if (arg == "--screenshot-info") {
      if (!value(options.screenshotInfo) || options.screenshotInfo.empty()) {
        return {std::nullopt, "--screenshot-info needs a file name"};
      }
    } else if (arg == "--run") {
      if (!value(options.run) || options.run.empty()) return {std::nullopt, "--run needs steps separated by ';'"};
    } else if (arg == "--window") {
      if (!value(text) || !ParseWindow(text, options)) {
        return {std::nullopt, "--window needs WIDTHxHEIGHT, each from 64 to 8192 pixels"};
      }
    } else {
      return {std::nullopt, "unknown option " + arg + " (see --help)"};
    }
  }
  // An option given twice keeps its last value. --help does not cut the parse short, so a bad
  // argument after it is still an error.
  return {options, {}};
}

std::string DesktopUsage() {
  // The default size is typed out here and not taken from DesktopOptions, so the two have to
  // change together.
  return "usage: pinloop [options]\n"
         "  --window WxH       window size in pixels (default 540x960)\n"
         "  --save-dir DIR     keep the save file in DIR instead of the data directory\n"
         "  --frames N         run N frames of 1/60 s as fast as possible, then quit\n"
         "  --draw-last N      with --frames, draw only the last N frames (all frames still run)\n"
         "  --screenshot FILE  write the last frame to FILE as a PNG before quitting\n"
         "  --screenshot-info FILE\n"
         "                     write what the scene puts where in that frame to FILE (JSON)\n"
         "  --run STEPS        after the game is Ready, run ';'-separated steps, one a frame:\n"
         "                     wait N, click WINDOW/PATH, tap X,Y (window pixels), nodebug,\n"
         "                     open Settings|Rate|Languages|Offline|NewFloor|NewWorld,\n"
         "                     or a debug command label (debug builds)\n"
         "  --time-to-ready    print the time from start to the first frame of the ready game, then quit\n"
         "  --help             this text\n"
         "Without a display, pinloop-sim runs the same game headless.\n";
}

}  // namespace pinloop::desktop
