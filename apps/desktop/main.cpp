// pinloop: the game in a window, drawn with OpenGL ES 3.

#define SDL_MAIN_HANDLED

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "engine/AnalyticsFile.h"
#include "render/FrameMemory.h"

int main(int argc, char** argv) {
  using namespace pinloop::desktop;
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const DesktopParse parsed = ParseDesktopOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "pinloop: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(DesktopUsage().c_str(), stdout);
    return 0;
  }
  pinloop::render::KeepFrameMemory();
  // Beside the save; declared first so it outlives the host's quit.
  engine::AnalyticsFile analytics(engine::AnalyticsFilePath(parsed.options->saveDir));
  analytics.Install();
  DesktopOptions options = *parsed.options;
  options.started = started;
  DesktopHost host(options);
  return host.Run();
}
