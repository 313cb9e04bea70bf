// The object pool with a 50-object model: the first use builds the tree from
// its template, every later use takes the recycled one back.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/StaticReset.h"
#include "engine/ui/Image.h"
#include "ui/ObjectPool.h"
#include "ui/WindowBuilder.h"

namespace {

using pinloop::ObjectPool;

constexpr int kObjects = 50;

// A root with rows of ten, each row holding nine pictures: 50 objects in all.
void RegisterModel() {
  engine::Prefabs::Register("Bench/Model", [](engine::GameObject* parent) {
    engine::GameObject* root = pinloop::WindowBuilder::Node(parent, "Model", {0, 0}, {100, 100});
    root->SetActive(false);
    engine::GameObject* row = nullptr;
    for (int i = 1; i < kObjects; ++i) {
      if (i % 10 == 1) {
        row = pinloop::WindowBuilder::Node(root, "row" + std::to_string(i / 10), {0, 0}, {100, 10});
        continue;
      }
      pinloop::WindowBuilder::Picture(row, "img" + std::to_string(i), {0, 0}, {10, 10}, "icon");
    }
    return root;
  });
}

void Fresh() {
  engine::ResetAll();
  RegisterModel();
  ObjectPool::Instance().Init();
}

// Nothing idle: the template builds the tree. The copy is destroyed and the
// pool forgets it outside the timing.
void BM_PoolGetFirstTime(benchmark::State& state) {
  Fresh();
  ObjectPool& pool = ObjectPool::Instance();
  for (auto _ : state) {
    engine::GameObject* o = pool.Get("Bench", "Model", nullptr, true);
    benchmark::DoNotOptimize(o);
    state.PauseTiming();
    engine::Destroy(o);
    engine::CurrentScene().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["objects"] = kObjects;
  engine::ResetAll();
}
BENCHMARK(BM_PoolGetFirstTime);

// The recycled tree comes back: re-parented, reset and activated, then
// given back again.
void BM_PoolGetReused(benchmark::State& state) {
  Fresh();
  ObjectPool& pool = ObjectPool::Instance();
  pool.Recycle(pool.Get("Bench", "Model", nullptr, true));
  for (auto _ : state) {
    engine::GameObject* o = pool.Get("Bench", "Model", nullptr, true);
    benchmark::DoNotOptimize(o);
    pool.Recycle(o);
  }
  state.counters["objects"] = kObjects;
  engine::ResetAll();
}
BENCHMARK(BM_PoolGetReused);

}  // namespace
