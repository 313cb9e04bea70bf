#pragma once
// Base fixture: every test starts as a new process would — statics reset, an
// empty in-memory preference store, a manual wall clock — and records the log.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "engine/WallClock.h"

namespace pinloop::test {

class PinloopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs n frames of dt seconds.
  void Frames(int n, double dt = 1.0 / 60.0);
  // A "new process": statics reset, the same store kept.
  void Relaunch();

  engine::MemoryPrefStore& Store();
  engine::ManualClock& Clock() { return *mClock; }
  engine::LogCapture& Logs() { return *mLogs; }

 private:
  std::shared_ptr<engine::ManualClock> mClock;
  std::unique_ptr<engine::LogCapture> mLogs;
};

}  // namespace pinloop::test
