// pinloop: the game in a window, drawn with OpenGL ES 3.

#define SDL_MAIN_HANDLED

#include <cstdio>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "engine/AnalyticsFile.h"

int main(int argc, char** argv) {
  using namespace pinloop::desktop;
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
  // Beside the save; declared first so it outlives the host's quit.
  engine::AnalyticsFile analytics(engine::AnalyticsFilePath(parsed.options->saveDir));
  analytics.Install();
  DesktopHost host(*parsed.options);
  return host.Run();
}
