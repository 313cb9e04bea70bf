// pinloop-sim: the game without a window, at a fixed time step, driven by a
// script, for tests, QA and balancing.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Progress.h"
#include "Script.h"
#include "SimOptions.h"
#include "SimSession.h"
#include "engine/AnalyticsFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Turns the command line into one session: the options are parsed, the script is read and parsed
// whole, and then the session starts, executes the commands in order, runs the requested seconds
// or frames, writes the report if asked and quits. Exit status 2 means bad options or a script
// that cannot be read, parsed or executed; 1 means that start-up or the report failed.
bool ReadScript(const std::string& source, std::string& text) {
  if (source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pinloop::sim;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseSimOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const SimOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  if (options.quiet) engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  if (!options.assetDir.empty()) engine::Resources::SetAssetRoot(options.assetDir);

  ScriptParse script;
  if (!options.script.empty()) {
    std::string text;
    if (!ReadScript(options.script, text)) {
      std::fprintf(stderr, "pinloop-sim: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    script = ParseScript(text);
  }

  // Beside the save; declared first so it outlives the session's quit.
  engine::AnalyticsFile analytics(engine::AnalyticsFilePath(options.saveDir));
  analytics.Install();
  SimSession session(options);
  std::string error;
  if (!session.Start(error)) {
    std::fprintf(stderr, "pinloop-sim: %s\n", error.c_str());
    return 1;
  }
  for (const ScriptCommand& command : script.commands) {
    if (!session.Execute(command, error)) {
      std::fprintf(stderr, "pinloop-sim: script line %d: %s\n", command.line, error.c_str());
      session.Quit();
      return 2;
    }
  }
  // A parse error is reported only after the commands that did parse have run, and the session
  // still quits, so the save event and flush happen for them too.
  if (!script.error.empty()) {
    std::fprintf(stderr, "pinloop-sim: script %s\n", script.error.c_str());
    session.Quit();
    return 2;
  }

  // In a run counted in frames this total serves only the progress line: 1500 frames at 60 per
  // second give 25.
  const double seconds = options.seconds ? *options.seconds : static_cast<double>(options.frames) / options.fps;
  Progress progress(seconds, !options.quiet);
  if (options.seconds) {
    // In slices, so the progress line can follow.
    constexpr double kSlice = 10;
    for (double done = 0; done < seconds; done += kSlice) {
      session.RunSeconds(std::min(kSlice, seconds - done));
      progress.Update(done + std::min(kSlice, seconds - done));
    }
  } else {
    // Ten seconds' worth of frames. At 60 per second a slice is 600, so 1500 frames run as 600,
    // 600 and 300; the min keeps the last slice from overshooting.
    const long long slice = static_cast<long long>(options.fps * 10);
    for (long long done = 0; done < options.frames; done += slice) {
      session.RunFrames(std::min(slice, options.frames - done));
      progress.Update(static_cast<double>(std::min(done + slice, options.frames)) / options.fps);
    }
  }
  progress.Finish();

  int status = 0;
  // Written before the quit, which closes the store. A failure only sets the status, so the
  // session still quits and flushes.
  if (!options.report.empty() && !session.WriteReport(error)) {
    std::fprintf(stderr, "pinloop-sim: %s\n", error.c_str());
    status = 1;
  }
  session.Quit();
  return status;
}
