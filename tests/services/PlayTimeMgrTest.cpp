/*
 * Checks how PlayTimeMgr adds up play time. Frames collect in mPassTime; once that exceeds ten
 * seconds, the stored total grows by ten and a change event goes out. Minutes come from the stored
 * total, whereas days come from the first launch on the wall clock. Simulated restarts separate
 * what is stored from what is lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/CfgKeys.h"
#include "refdata/Util.h"
#include "services/PlayTimeMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

constexpr double kFrame = 0.25;  // adds up exactly in float
constexpr int kFramesPerSecond = 4;

struct Step {
  double newVal;
  double changeVal;
  bool operator==(const Step&) const = default;
};

class PlayTimeMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Boot();
  }
  void Boot() {
    mgr = PlayTimeMgr::Create();
    EventManager::AddListener<LGPlayTimeChange>(
        [this](const LGPlayTimeChange& e) { steps.push_back({e.mNewVal, e.mChangeVal}); });
  }
  // Boot has to register the listener again for the new run; clearing first leaves just that run's
  // events in steps.
  void RelaunchAndBoot() {
    Relaunch();
    steps.clear();
    Boot();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Get().Tick(kFrame);
      mgr->LogicUpdate();
    }
  }

  PlayTimeMgr* mgr = nullptr;
  std::vector<Step> steps;
};

TEST_F(PlayTimeMgrTest, GrowsInTenSecondStepsAndCarriesTheRest) {
  // 100 frames make 25 seconds: steps fall on frames 41 and 81, and 5 seconds are carried.
  Run(25 * kFramesPerSecond);
  EXPECT_DOUBLE_EQ(mgr->mPlaySecs(), 20);
  EXPECT_EQ(steps, (std::vector<Step>{{10, 10}, {20, 10}}));
  EXPECT_FLOAT_EQ(mgr->mPassTime, 5);
  EXPECT_TRUE(Logs().Contains("Notify LGPlayTimeChange 10"));
  EXPECT_TRUE(Logs().Contains("Notify LGPlayTimeChange 20"));
}

TEST_F(PlayTimeMgrTest, ExactlyTenSecondsIsNotYetAStep) {
  Run(10 * kFramesPerSecond);
  EXPECT_FLOAT_EQ(mgr->mPassTime, 10);
  EXPECT_TRUE(steps.empty());
  // The comparison is strict, so frame 41 makes 10.25 seconds and triggers the step, leaving 0.25.
  Run(1);
  EXPECT_EQ(steps.size(), 1U);
  EXPECT_FLOAT_EQ(mgr->mPassTime, 0.25F);
}

TEST_F(PlayTimeMgrTest, TotalSurvivesARestartButTheUnfinishedStepIsLost) {
  Run(65 * kFramesPerSecond);
  EXPECT_DOUBLE_EQ(mgr->mPlaySecs(), 60);
  EXPECT_EQ(mgr->mPlayMinutes(), 1);

  RelaunchAndBoot();
  EXPECT_DOUBLE_EQ(mgr->mPlaySecs(), 60);
  EXPECT_FLOAT_EQ(mgr->mPassTime, 0);
  // 41 frames are the fewest that complete a step from an empty mPassTime, which shows the new
  // step adding to the stored 60.
  Run(41);
  EXPECT_EQ(steps, (std::vector<Step>{{70, 10}}));
  RelaunchAndBoot();
  EXPECT_DOUBLE_EQ(mgr->mPlaySecs(), 70);
}

TEST_F(PlayTimeMgrTest, MinutesTruncate) {
  for (const auto& [secs, minutes] : std::vector<std::pair<double, int>>{{0, 0}, {59, 0}, {60, 1}, {119.5, 1}, {3600, 60}}) {
    // Writes the stored total directly, with no frames run; 119.5 / 60 is just under 2 and gives
    // 1.
    mgr->mKeyPlaySecs->Val(secs);
    EXPECT_EQ(mgr->mPlayMinutes(), minutes) << secs;
  }
}

TEST_F(PlayTimeMgrTest, DaysCountFromTheFirstLaunchOnTheWallClock) {
  const std::int64_t firstLaunch = Util::CurrentSeconds();
  EXPECT_EQ(mgr->mKeyPlayStartTime->Val(), firstLaunch);
  struct Case {
    double after;
    int days;
  };
  double elapsed = 0;
  for (const Case c : {Case{0, 0}, Case{86399, 0}, Case{86400, 1}, Case{2 * 86400 + 5, 2}}) {
    // The after values count from the first launch, so the clock moves by the difference: from
    // 86399 to 86400 it is one second, which completes the first day.
    Clock().Advance(c.after - elapsed);
    elapsed = c.after;
    EXPECT_EQ(mgr->mPlayDays(), c.days) << c.after;
  }
  // Later launches keep the first launch's time.
  RelaunchAndBoot();
  EXPECT_EQ(mgr->mKeyPlayStartTime->Val(), firstLaunch);
  EXPECT_EQ(mgr->mPlayDays(), 2);
}

}  // namespace
}  // namespace pinloop
