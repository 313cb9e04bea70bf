#pragma once
// In-process sessions of the headless runner, on a save folder of the test's
// own that is removed again afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SimOptions.h"
#include "SimSession.h"
#include "support/PinloopTest.h"

namespace pinloop::sim {

class SimSessionFixture : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
    mDir = std::filesystem::temp_directory_path() / ("pinloop-" + suite + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(mDir);
  }
  void TearDown() override {
    mSession.reset();
    std::filesystem::remove_all(mDir);
    PinloopTest::TearDown();
  }
  // A new run of the runner; a second one in a test is a new process on the same save folder.
  SimSession& Open(SimOptions options = {}) {
    if (mSession) {
      mSession.reset();
      Relaunch();
    }
    options.saveDir = mDir.string();
    options.clockStart = 1800000000;
    mSession = std::make_unique<SimSession>(options);
    std::string error;
    EXPECT_TRUE(mSession->Start(error)) << error;
    return *mSession;
  }

  std::filesystem::path mDir;
  std::unique_ptr<SimSession> mSession;
};

}  // namespace pinloop::sim
