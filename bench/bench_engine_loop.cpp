// The engine's own work around the game's callbacks: the update passes over a
// scene where most behaviours sit on inactive objects, lookups by type, and
// the pool's round trip of an object (parent, active flag).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

class Ticking : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
};

// A class that takes neither pass, as most components are.
class Quiet : public engine::Component {};

template <int N>
class Kind : public engine::Component {};

// As in the game's largest track: a few thousand behaviours, most of them on
// pooled (inactive) objects, about seventy-five updating.
void BM_UpdatePasses(benchmark::State& state) {
  engine::GameObject* pool = engine::CreateGameObject("pool");
  pool->SetActive(false);
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject* o = engine::CreateGameObject("idle", pool);
    o->AddComponent<Ticking>();
    o->AddComponent<Quiet>();
    o->AddComponent<Quiet>();
  }
  for (int i = 0; i < 75; ++i) {
    engine::GameObject* o = engine::CreateGameObject("live");
    o->AddComponent<Ticking>();
    o->AddComponent<Quiet>();
  }
  for (int i = 0; i < 3; ++i) engine::Engine::Get().Tick(kDt);
  for (auto _ : state) engine::Engine::Get().Tick(kDt);
  engine::ResetAll();
}
BENCHMARK(BM_UpdatePasses);

// A lookup that finds nothing, on an object with ten components of other classes.
void BM_GetComponentMiss(benchmark::State& state) {
  engine::GameObject* o = engine::CreateGameObject("o");
  o->AddComponent<Kind<0>>();
  o->AddComponent<Kind<1>>();
  o->AddComponent<Kind<2>>();
  o->AddComponent<Kind<3>>();
  o->AddComponent<Kind<4>>();
  o->AddComponent<Kind<5>>();
  o->AddComponent<Kind<6>>();
  o->AddComponent<Kind<7>>();
  o->AddComponent<Kind<8>>();
  o->AddComponent<Kind<9>>();
  for (auto _ : state) benchmark::DoNotOptimize(o->GetComponent<Ticking>());
  engine::ResetAll();
}
BENCHMARK(BM_GetComponentMiss);

// Taken from a pool with many idle objects, shown under another parent, given back.
void BM_PoolRoundTrip(benchmark::State& state) {
  engine::GameObject* pool = engine::CreateGameObject("pool");
  engine::GameObject* world = engine::CreateGameObject("world");
  std::vector<engine::GameObject*> idle;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* o = engine::CreateGameObject("text", pool);
    o->AddComponent<Ticking>();
    o->AddComponent<Quiet>();
    o->SetActive(false);
    idle.push_back(o);
  }
  engine::Engine::Get().Tick(kDt);
  for (auto _ : state) {
    engine::GameObject* o = idle.back();
    o->SetParent(world, true);
    o->SetActive(true);
    o->SetActive(false);
    o->SetParent(pool, true);
  }
  engine::ResetAll();
}
BENCHMARK(BM_PoolRoundTrip);

}  // namespace
