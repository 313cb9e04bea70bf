// The window manager's per-frame passes with a realistic cache, and the cost
// of a window's first creation against reusing the one already made.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/StaticReset.h"
#include "ui/BaseWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

namespace {

using pinloop::BaseWindow;
using pinloop::WindowMgr;
using pinloop::WindowTypeId;

class BenchWindow : public BaseWindow {
 public:
  explicit BenchWindow(const WindowTypeId& id) : BaseWindow(id) {}
  void LogicUpdate() override { ++updates; }
  int updates = 0;
};

constexpr int kWindows = 30;
constexpr int kOpen = 5;

const std::array<WindowTypeId, kWindows>& Ids() {
  static const std::array<WindowTypeId, kWindows> ids = [] {
    std::array<WindowTypeId, kWindows> made;
    for (int i = 0; i < kWindows; ++i) made[i].name = "BenchWindow" + std::to_string(i);
    return made;
  }();
  return ids;
}

// A window with `widgets` objects below its root, in rows of ten.
void RegisterTemplate(const WindowTypeId& id, int widgets) {
  engine::Prefabs::Register("ui/Win_" + id.name, [&id, widgets](engine::GameObject* parent) {
    engine::GameObject* root = pinloop::WindowBuilder::Root(parent, "Win_" + id.name);
    root->AddComponent<BenchWindow>(id);
    root->AddComponent<pinloop::WindowInfo>()->mBlockCtrl = false;
    engine::GameObject* row = nullptr;
    for (int i = 0; i < widgets; ++i) {
      if (i % 10 == 0) {
        row = pinloop::WindowBuilder::Node(root, "row" + std::to_string(i / 10), {0, 0}, {700, 100});
        continue;
      }
      pinloop::WindowBuilder::Picture(row, "img" + std::to_string(i), {0, 0}, {60, 60}, "icon");
    }
    return root;
  });
}

void Fresh() {
  engine::ResetAll();
  pinloop::CreateUIRoot();
}

void BM_LogicUpdateAndIsBlockCtrl(benchmark::State& state) {
  Fresh();
  WindowMgr& mgr = WindowMgr::Instance();
  for (const WindowTypeId& id : Ids()) {
    RegisterTemplate(id, 4);
    mgr.GetWindow(id);
  }
  for (int i = 0; i < kOpen; ++i) mgr.OpenWindow(Ids()[static_cast<std::size_t>(i * 6)]);
  for (auto _ : state) {
    mgr.LogicUpdate();
    benchmark::DoNotOptimize(mgr.IsBlockCtrl());
  }
  state.counters["open"] = static_cast<double>(mgr.mOpenWinNames.size());
  state.counters["cached"] = static_cast<double>(mgr.mCachedWins.size());
  engine::ResetAll();
}
BENCHMARK(BM_LogicUpdateAndIsBlockCtrl);

// First creation: the template builds its 50 objects and the window goes
// under its layer. The cache is emptied and the copy destroyed outside the timing.
void BM_GetWindowFirstTime(benchmark::State& state) {
  Fresh();
  const WindowTypeId& id = Ids()[0];
  RegisterTemplate(id, 50);
  WindowMgr& mgr = WindowMgr::Instance();
  for (auto _ : state) {
    BaseWindow* window = mgr.GetWindow(id);
    benchmark::DoNotOptimize(window);
    state.PauseTiming();
    mgr.Clear();
    engine::Destroy(window->gameObject());
    engine::CurrentScene().FlushDestroyed();
    state.ResumeTiming();
  }
  engine::ResetAll();
}
BENCHMARK(BM_GetWindowFirstTime);

// Every later use finds the window already made.
void BM_GetWindowReused(benchmark::State& state) {
  Fresh();
  const WindowTypeId& id = Ids()[0];
  RegisterTemplate(id, 50);
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.GetWindow(id);
  for (auto _ : state) benchmark::DoNotOptimize(mgr.GetWindow(id));
  engine::ResetAll();
}
BENCHMARK(BM_GetWindowReused);

// Reopening a window already made: hooks, activation, events.
void BM_OpenCloseReused(benchmark::State& state) {
  Fresh();
  const WindowTypeId& id = Ids()[0];
  RegisterTemplate(id, 50);
  WindowMgr& mgr = WindowMgr::Instance();
  mgr.GetWindow(id);
  for (auto _ : state) {
    mgr.OpenWindow(id);
    mgr.CloseWindow(id);
  }
  engine::ResetAll();
}
BENCHMARK(BM_OpenCloseReused);

}  // namespace
