/*
 * Checks when RateMgr asks for a rating. Hooks count the rate windows and platform reviews it
 * opens, and restarts show that the flag for a shown window is stored.
 */
#include <gtest/gtest.h>

#include "services/RateMgr.h"
#include "services/ServiceHooks.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class RateMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Boot();
  }
  void Boot() {
    mgr = RateMgr::Create();
    // A relaunch empties the hooks, so each run sets them again, while the counters belong to the
    // fixture and carry on across runs.
    ServiceHooks::Current().openRateWindow = [this] { ++windows; };
    ServiceHooks::Current().requestReview = [this] { ++reviews; };
  }

  RateMgr* mgr = nullptr;
  int windows = 0;
  int reviews = 0;
};

TEST_F(RateMgrTest, UnforcedPromptOpensOnlyOnceEvenAcrossRestarts) {
  EXPECT_TRUE(RateMgr::IsEnabled);
  EXPECT_FALSE(mgr->mIsShowRateWindow());
  mgr->TryShowRateWindow(false);
  mgr->TryShowRateWindow(false);
  EXPECT_EQ(windows, 1);
  EXPECT_TRUE(mgr->mIsShowRateWindow());

  Relaunch();
  Boot();
  mgr->TryShowRateWindow(false);
  EXPECT_EQ(windows, 1);
}

TEST_F(RateMgrTest, ForcedPromptOpensEveryTime) {
  mgr->TryShowRateWindow(true);
  mgr->TryShowRateWindow(true);
  // Forced calls ignore the flag but still set it, so this unforced one opens nothing: three
  // calls, two windows.
  mgr->TryShowRateWindow(false);
  EXPECT_EQ(windows, 2);
  EXPECT_TRUE(mgr->mIsShowRateWindow());
}

TEST_F(RateMgrTest, ShowRateHandsOverToThePlatform) {
  mgr->ShowRate();
  EXPECT_EQ(reviews, 1);
  EXPECT_EQ(windows, 0);
}

TEST_F(RateMgrTest, WithoutHooksNothingHappensButTheFlagIsKept) {
  Relaunch();  // hooks go back to empty with the other statics
  mgr = RateMgr::Create();
  mgr->TryShowRateWindow(false);
  mgr->ShowRate();
  // The flag is set even though no hook opened a window.
  EXPECT_TRUE(mgr->mIsShowRateWindow());
  EXPECT_EQ(windows, 0);
  EXPECT_EQ(reviews, 0);
}

}  // namespace
}  // namespace pinloop
