#pragma once
// Start-up shared by the benchmarks that run the booted game: process state
// reset, an in-memory store, a fixed wall clock, then the launch ticked until
// it has finished starting. Header only: every bench/*.cpp is a program.

#include <memory>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "engine/PrefStore.h"
#include "engine/StaticReset.h"
#include "engine/WallClock.h"
#include "framework/AutoMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/scene/Factory.h"
#include "game/scene/GameViewMgr.h"

namespace bench {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Null when start-up did not finish within ten seconds of frames.
// `prepare` runs after the reset, before the game boots.
inline pinloop::GameLaunch* BootForBench(void (*prepare)() = nullptr) {
  engine::ResetAll();
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
  engine::Clock::Set(std::make_shared<engine::ManualClock>(1800000000.0, 0));
  if (prepare != nullptr) prepare();
  return pinloop::BootGameUntilReady(600, kFrameSeconds);
}

// The launcher's per-frame hook for the world view, where the launcher does not drive it.
class WorldViewHook : public engine::Component {
 public:
  WorldViewHook() { SetExecutionOrder(-999); }

 protected:
  void Update() override { pinloop::GameViewMgr::Instance()->LogicUpdate(); }
};

// Boots, fills the current world's largest track through the debug menu, stops
// the automatic player and runs `settleFrames` frames. True when the track holds
// the most pins and runners it can, with their views built.
inline bool BootLargestTrack(int settleFrames, void (*prepare)() = nullptr) {
  pinloop::GameLaunch* launch = BootForBench(prepare);
  if (launch == nullptr) return false;
  if (!pinloop::DebugMgr::Instance()->RunDebugMenu("满级全部-V")) return false;
  pinloop::AutoMgr::Instance()->mIsRunning = false;
  engine::GameObject* object = launch->gameObject();
  if (object->GetComponent<pinloop::GameViewMgr>() == nullptr) {
    object->AddComponent<pinloop::GameViewMgr>()->Init();
    pinloop::GameViewMgr::Instance()->InitFactory();
    object->AddComponent<WorldViewHook>();
  }
  for (int i = 0; i < settleFrames; ++i) engine::Engine::Get().Tick(kFrameSeconds);
  const pinloop::FactoryInfo* world = pinloop::FactoryDataMgr::Instance()->CurFactoryInfo();
  const pinloop::Factory* view = pinloop::GameViewMgr::Instance()->CurFacView();
  return world->mIsMaxPin() && world->mIsMaxHeroNum() && view != nullptr && view->CurLayout() != nullptr &&
         static_cast<int>(view->mHeros.size()) == world->mHeroMaxNum();
}

}  // namespace bench
