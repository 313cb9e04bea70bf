#pragma once
// Start-up shared by the benchmarks that run the booted game: process state
// reset, an in-memory store, a fixed wall clock, then the launch ticked until
// it has finished starting. Header only: every bench/*.cpp is a program.

#include <memory>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "engine/PrefStore.h"
#include "engine/StaticReset.h"
#include "engine/WallClock.h"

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
  pinloop::GameLaunch* launch = pinloop::BootGame();
  for (int i = 0; i < 600 && !launch->inited; ++i) engine::Engine::Get().Tick(kFrameSeconds);
  return launch->inited ? launch : nullptr;
}

}  // namespace bench
