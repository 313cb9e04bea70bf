// One frame of the running game with the world scene at its largest track:
// 18 pins and as many runners as the track holds, turning, passing pins and
// earning through the trigger physics. No rendering.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBoot.h"
#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "engine/physics/Physics.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/scene/Factory.h"
#include "game/scene/GameViewMgr.h"

namespace {

constexpr double kDt = bench::kFrameSeconds;

bool BootLargestTrack() {
  return bench::BootLargestTrack(120) && pinloop::FactoryDataMgr::Instance()->CurFactoryInfo()->mMaxPinNum() == 18;
}

void BM_GameFrameLargestTrack(benchmark::State& state) {
  if (!BootLargestTrack()) {
    state.SkipWithError("the game did not start with a full largest track");
    engine::ResetAll();
    return;
  }
  for (auto _ : state) engine::Engine::Get().Tick(kDt);
  const engine::PhysicsStats& physics = engine::Physics::LastStats();
  state.counters["colliders"] = physics.colliders;
  state.counters["pairsSwept"] = physics.pairsSwept;
  state.counters["overlapTests"] = physics.overlapTests;
  state.counters["runners"] = static_cast<double>(pinloop::GameViewMgr::Instance()->CurFacView()->mHeros.size());
  engine::ResetAll();
}
BENCHMARK(BM_GameFrameLargestTrack)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
