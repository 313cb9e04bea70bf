// The desktop player's renderer: one frame at 540 x 960 of the running game
// at its largest track (18 pins, as many runners as the track holds) and the
// interface over it, drawn and waited for (glFinish). Needs a display: run it
// under `xvfb-run -a` for Mesa's software GL.
//
// BM_TimeToReady starts the player itself and times, from before the start
// to the line it prints, its first frame with the game Ready.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchBoot.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/StaticReset.h"
#include "game/scene/GameViewMgr.h"
#include "render/FrameMemory.h"
#include "render/Renderer.h"

namespace {

constexpr double kDt = bench::kFrameSeconds;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class GlWindow {
 public:
  GlWindow() {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      mProblem = "no display: run it under xvfb-run -a";
      return;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      mProblem = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    mWindow = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (mWindow != nullptr) mContext = SDL_GL_CreateContext(mWindow);
    if (mContext == nullptr) mProblem = SDL_GetError();
  }
  ~GlWindow() {
    if (mContext != nullptr) SDL_GL_DeleteContext(mContext);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    SDL_Quit();
  }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  const std::string& problem() const { return mProblem; }

 private:
  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  std::string mProblem;
};

bool BootLargestTrack() {
  return bench::BootLargestTrack(120, [] { engine::Input::SetScreenSize(kWidth, kHeight); });
}

void BM_RenderFrameLargestTrack(benchmark::State& state) {
  // As the player does at its start.
  pinloop::render::KeepFrameMemory();
  GlWindow window;
  if (!window.problem().empty()) {
    state.SkipWithError(window.problem().c_str());
    return;
  }
  pinloop::render::Renderer renderer;
  std::string error;
  if (!renderer.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!BootLargestTrack()) {
    state.SkipWithError("the game did not start with a full largest track");
    engine::ResetAll();
    return;
  }
  // The driver builds its shader variants on the first draws.
  for (int i = 0; i < 3; ++i) renderer.Render(kWidth, kHeight);
  renderer.Finish();
  for (auto _ : state) {
    renderer.Render(kWidth, kHeight);
    renderer.Finish();
  }
  state.counters["runners"] = static_cast<double>(pinloop::GameViewMgr::Instance()->CurFacView()->mHeros.size());
  engine::ResetAll();
}
BENCHMARK(BM_RenderFrameLargestTrack)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// Runs the player to its first Ready frame from a fresh save; the wall time
// from fork to its line, in milliseconds, or a negative value on failure.
double TimeOnePlayerStart(const std::filesystem::path& saveDir) {
  std::filesystem::remove_all(saveDir);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    const std::string dir = saveDir.string();
    ::execl(PINLOOP_PLAYER_BINARY, PINLOOP_PLAYER_BINARY, "--time-to-ready", "--save-dir", dir.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string output;
  double took = -1;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(n));
    if (took < 0 && output.find("Ready after") != std::string::npos) {
      took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

void BM_TimeToReady(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("no display: run it under xvfb-run -a");
    return;
  }
  const std::filesystem::path saveDir =
      std::filesystem::temp_directory_path() / ("pinloop-bench-ready-" + std::to_string(::getpid()));
  for (auto _ : state) {
    const double took = TimeOnePlayerStart(saveDir);
    if (took < 0) {
      state.SkipWithError("the player did not reach a Ready frame");
      break;
    }
    state.SetIterationTime(took / 1000.0);
  }
  std::error_code ec;
  std::filesystem::remove_all(saveDir, ec);
}
BENCHMARK(BM_TimeToReady)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->UseManualTime();

}  // namespace
