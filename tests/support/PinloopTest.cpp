/*
 * Gives each test fresh engine state, an empty store and a manual clock, and clears that state
 * again afterwards. Relaunch resets the statics too, but puts the same clock back, so time does
 * not jump to the epoch again.
 */
#include "support/PinloopTest.h"

#include "engine/StaticReset.h"

namespace pinloop::test {

namespace {
// 2026-01-01 00:00:00 UTC: a fixed, ordinary moment.
constexpr double kTestEpoch = 1767225600.0;
}  // namespace

void PinloopTest::SetUp() {
  engine::ResetAll();
  engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
  mClock = std::make_shared<engine::ManualClock>(kTestEpoch, 0);
  engine::Clock::Set(mClock);
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  mLogs = std::make_unique<engine::LogCapture>();
}

void PinloopTest::TearDown() {
  mLogs.reset();
  engine::ResetAll();
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

void PinloopTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine::Engine::Get().Tick(dt);
}

void PinloopTest::Relaunch() {
  engine::ResetAll();
  engine::Clock::Set(mClock);
}

engine::MemoryPrefStore& PinloopTest::Store() {
  // A cast to a reference throws std::bad_cast if another kind of store is installed.
  return dynamic_cast<engine::MemoryPrefStore&>(engine::Prefs::Current());
}

}  // namespace pinloop::test
