#pragma once
// Small helpers for tests that run programs: finding one on the PATH,
// running one to its end with a time limit, and a private Xvfb display.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pinloop::test {

// The program's full path when it is on the PATH.
std::optional<std::filesystem::path> FindOnPath(const std::string& program);

struct RunResult {
  bool started = false;
  bool timedOut = false;
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs to its end (killed after `limitSeconds`), with the environment
// changed by `env` (an empty value removes the variable).
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, double limitSeconds);

// An Xvfb server on a free display number for the life of the object.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool running() const { return mPid > 0; }
  // ":N", for DISPLAY.
  std::string name() const { return ":" + std::to_string(mNumber); }
  // Why it is not running.
  const std::string& problem() const { return mProblem; }

 private:
  pid_t mPid = -1;
  int mNumber = -1;
  std::string mProblem;
};

}  // namespace pinloop::test
