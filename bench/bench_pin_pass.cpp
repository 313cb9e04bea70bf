// The world scene at its largest track with a fixed number of frames, so
// that two runs differing only in their frame count give the cost of the
// frames alone (the boot is the same in both): run each under callgrind and
// subtract. The frames are in TimedFrames of their own for profilers.
// Counters: pin passes (earn texts shown) and live routines per frame.

#include <benchmark/benchmark.h>

#include "BenchBoot.h"
#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/scene/GameViewMgr.h"

namespace {

constexpr double kDt = bench::kFrameSeconds;

// Past the life of the first floating texts, so the pool is in its steady state.
bool BootLargestTrack() { return bench::BootLargestTrack(300); }

int gPasses = 0;
void CountPass(const pinloop::LGEventEarnCoin& /*e*/) { ++gPasses; }

[[gnu::noinline]] void TimedFrames(benchmark::State& state) {
  for (auto _ : state) engine::Engine::Get().Tick(kDt);
}

void BM_PinPassFrames(benchmark::State& state) {
  if (!BootLargestTrack()) {
    state.SkipWithError("the game did not start with a full largest track");
    engine::ResetAll();
    return;
  }
  gPasses = 0;
  const pinloop::ListenerHandle counter = pinloop::EventManager::AddListener<pinloop::LGEventEarnCoin>(&CountPass);
  TimedFrames(state);
  pinloop::EventManager::RemoveListener(counter);
  state.counters["passesPerFrame"] = static_cast<double>(gPasses) / static_cast<double>(state.iterations());
  state.counters["routines"] = static_cast<double>(engine::Engine::Get().routines().Count());
  engine::ResetAll();
}
BENCHMARK(BM_PinPassFrames)->Iterations(200);
BENCHMARK(BM_PinPassFrames)->Iterations(1200);

}  // namespace
