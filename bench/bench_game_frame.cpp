// One frame of the running game without a world scene: every manager the
// launcher drives, with five unlocked worlds whose tracks and runner lists are
// full, so the background income walks four worlds of full runner lists.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBoot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "framework/AutoMgr.h"
#include "game/economy/FactoryDataMgr.h"

namespace {

constexpr double kDt = bench::kFrameSeconds;
constexpr int kWorlds = 5;

// Boots the game on an in-memory store; false when start-up did not finish.
bool BootFilledGame(bool autoplay) {
  if (bench::BootForBench() == nullptr) return false;
  pinloop::DebugMgr* debug = pinloop::DebugMgr::Instance();
  for (int world = 1; world <= kWorlds; ++world) {
    if (world > 1 && !debug->RunDebugMenu("下一世界-F")) return false;
    if (!debug->RunDebugMenu("满级全部-V")) return false;
  }
  pinloop::AutoMgr::Instance()->mIsRunning = autoplay;
  // Past start-up's one-off work, into the steady state.
  for (int i = 0; i < 120; ++i) engine::Engine::Get().Tick(kDt);
  pinloop::FactoryDataMgr* worlds = pinloop::FactoryDataMgr::Instance();
  for (int world = 1; world <= kWorlds; ++world) {
    const pinloop::FactoryInfo* info = worlds->FactoryOfID(world);
    if (!info->IsUnlock() || !info->mIsMaxHeroNum() || !info->mIsMaxPin()) return false;
  }
  return worlds->CurFacID() == kWorlds;
}

void Frame(benchmark::State& state, bool autoplay) {
  if (!BootFilledGame(autoplay)) {
    state.SkipWithError("the game did not start with five filled worlds");
    engine::ResetAll();
    return;
  }
  for (auto _ : state) engine::Engine::Get().Tick(kDt);
  engine::ResetAll();
}

void BM_GameFrameFiveFullWorlds(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_GameFrameFiveFullWorlds)->Repetitions(5)->ReportAggregatesOnly(true);

// The automatic player evaluating its four rules once a second as well.
void BM_GameFrameFiveFullWorldsAutoplay(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_GameFrameFiveFullWorldsAutoplay)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
