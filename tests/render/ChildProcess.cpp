/*
 * Starts programs with posix_spawn and watches them by polling against a steady-clock deadline.
 * Spawn joins the merged environment, null-ended pointer arrays and an output file into one call,
 * and both RunProgram and XvfbDisplay build on it. RunProgram reads that file back after the
 * program ends, while XvfbDisplay keeps its child until the destructor stops it. A started child
 * is reaped by whichever of the two started it.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace pinloop::test {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Inherited entries whose key is in changes are skipped first and the new ones are added after, so
// the old and new value of a key never stand side by side. An empty value leaves the variable out
// altogether.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> out;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    if (!changes.contains(key)) out.push_back(entry);
  }
  for (const auto& [key, value] : changes) {
    if (!value.empty()) out.push_back(key + "=" + value);
  }
  return out;
}

// The pointers lead into the strings' own buffers, so the vector must outlive the spawn call and
// stay unchanged until then.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

pid_t Spawn(const fs::path& program, std::vector<std::string> args, const std::map<std::string, std::string>& env,
            const fs::path& outputFile) {
  args.insert(args.begin(), program.string());
  std::vector<std::string> environment = Environment(env);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open of standard output, or errors would go to the test's own output instead
  // of the file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

}  // namespace

std::optional<fs::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

RunResult RunProgram(const fs::path& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, double limitSeconds) {
  RunResult result;
  // A file needs no reader while the program runs, so a lot of output cannot block it. The name is
  // the same for all runs of this process, which therefore have to follow one another.
  const fs::path output = fs::temp_directory_path() / ("pinloop-run-" + std::to_string(::getpid()) + ".log");
  const pid_t pid = Spawn(program, args, env, output);
  if (pid <= 0) return result;
  result.started = true;
  const auto deadline = Clock::now() + std::chrono::duration<double>(limitSeconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A program ended by a signal keeps the exit code -1, as does one that ran out of time.
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  std::ifstream in(output);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  std::error_code ec;
  fs::remove(output, ec);
  return result;
}

XvfbDisplay::XvfbDisplay() {
  const std::optional<fs::path> xvfb = FindOnPath("Xvfb");
  if (!xvfb) {
    mProblem = "Xvfb is not installed";
    return;
  }
  // The server picks a free display number itself and writes it to a pipe
  // once it accepts clients, so parallel tests never race for one.
  int fds[2];
  // Neither end is marked close-on-exec, so the server inherits the write end under the same
  // number that -displayfd names.
  if (::pipe(fds) != 0) {
    mProblem = "no pipe for Xvfb";
    return;
  }
  const fs::path log = fs::temp_directory_path() / ("pinloop-xvfb-" + std::to_string(::getpid()) + ".log");
  const pid_t pid = Spawn(*xvfb,
                          {"-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1280x24", "-nolisten", "tcp"},
                          {}, log);
  ::close(fds[1]);
  if (pid <= 0) {
    ::close(fds[0]);
    mProblem = "Xvfb cannot be started";
    return;
  }
  std::string number;
  bool ended = false;
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  while (Clock::now() < deadline) {
    char c = 0;
    const ssize_t n = ::read(fds[0], &c, 1);
    if (n == 1) {
      if (c == '\n') break;
      number.push_back(c);
      continue;
    }
    // End of file: this process has closed its write end, so no writer is left to send the
    // newline.
    if (n == 0) break;
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      // The child is already collected here, so the cleanup below must not signal its number or
      // wait for it again.
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fds[0]);
  std::error_code ec;
  fs::remove(log, ec);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    if (!ended) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    mProblem = "Xvfb did not start";
    return;
  }
  mPid = pid;
  mNumber = std::stoi(number);
}

XvfbDisplay::~XvfbDisplay() {
  if (mPid <= 0) return;
  ::kill(mPid, SIGTERM);
  ::waitpid(mPid, nullptr, 0);
}

}  // namespace pinloop::test
