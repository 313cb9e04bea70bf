// One frame of the running game with the world scene at its largest track:
// 18 pins and as many runners as the track holds, turning, passing pins and
// earning through the trigger physics. No rendering.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBoot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/physics/Physics.h"
#include "framework/AutoMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/scene/Factory.h"
#include "game/scene/GameViewMgr.h"
#include "game/scene/Layout.h"

namespace {

constexpr double kDt = bench::kFrameSeconds;

// The launcher's per-frame hook for the world view, where the launcher does not drive it yet.
class ViewHook : public engine::Component {
 public:
  ViewHook() { SetExecutionOrder(-999); }

 protected:
  void Update() override { pinloop::GameViewMgr::Instance()->LogicUpdate(); }
};

bool BootLargestTrack() {
  pinloop::GameLaunch* launch = bench::BootForBench();
  if (launch == nullptr) return false;
  if (!pinloop::DebugMgr::Instance()->RunDebugMenu("满级全部-V")) return false;
  pinloop::AutoMgr::Instance()->mIsRunning = false;
  engine::GameObject* object = launch->gameObject();
  if (object->GetComponent<pinloop::GameViewMgr>() == nullptr) {
    object->AddComponent<pinloop::GameViewMgr>()->Init();
    pinloop::GameViewMgr::Instance()->InitFactory();
    object->AddComponent<ViewHook>();
  }
  for (int i = 0; i < 120; ++i) engine::Engine::Get().Tick(kDt);
  const pinloop::FactoryInfo* world = pinloop::FactoryDataMgr::Instance()->CurFactoryInfo();
  const pinloop::Factory* view = pinloop::GameViewMgr::Instance()->CurFacView();
  return world->mIsMaxPin() && world->mMaxPinNum() == 18 && world->mIsMaxHeroNum() && view != nullptr &&
         view->CurLayout() != nullptr && static_cast<int>(view->mHeros.size()) == world->mHeroMaxNum();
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
