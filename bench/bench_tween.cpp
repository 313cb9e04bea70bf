// One frame of 1,000 running move tweens: the tween pass alone, and a whole
// engine frame around it.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/Tween.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Resets the engine before creating anything, so objects left by an earlier benchmark don't add to
// the load. Callers use the returned pointers only until their own closing ResetAll.
std::vector<engine::GameObject*> StartMoves(int n) {
  engine::ResetAll();
  std::vector<engine::GameObject*> objects;
  objects.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* o = engine::CreateGameObject("mover");
    // Targets and durations both vary with the index: mover 500 heads for (500, 1, -500) with 1.5
    // s, so the tweens don't all turn round in the same frame.
    const auto f = static_cast<float>(i);
    // Endless loops, so every tween keeps running however long the benchmark takes.
    engine::TweenMove(o->transform(), {f, 1, -f}, 1.0 + 0.001 * i).SetLoops(-1, engine::LoopType::Yoyo);
    objects.push_back(o);
  }
  return objects;
}

void BM_TweenPass(benchmark::State& state) {
  const std::vector<engine::GameObject*> objects = StartMoves(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::StepTweens(kFrame, kFrame);
    // Makes the compiler treat memory as read and changed, so the position writes of each pass
    // can't be optimised away.
    benchmark::ClobberMemory();
  }
  // Reads a result before the reset; back() needs at least one object.
  benchmark::DoNotOptimize(objects.back()->transform().position());
  // Counts one item per tween per frame, so 200 iterations of 1,000 tweens report 200,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::ResetAll();
}

// Uses the same load as BM_TweenPass, so the difference between the two is the cost of the rest of
// the frame.
void BM_EngineFrameWithTweens(benchmark::State& state) {
  const std::vector<engine::GameObject*> objects = StartMoves(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Engine::Get().Tick(kFrame);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(objects.back()->transform().position());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::ResetAll();
}

}  // namespace

BENCHMARK(BM_TweenPass)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
