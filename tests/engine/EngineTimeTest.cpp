/*
 * Drives the engine clock frame by frame and checks scaled and unscaled time, the limits on frame
 * time and time scale, the end-of-frame queue and the return to the starting state on Reset.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class EngineTimeTest : public pinloop::test::PinloopTest {};

TEST_F(EngineTimeTest, ScaledAndUnscaledTimeAndFrameCount) {
  EXPECT_EQ(Time::frameCount(), 0U);
  EXPECT_EQ(Time::time(), 0.0);
  Frames(2, 0.25);
  Engine::Get().SetTimeScale(2);
  // This frame adds 0.25 * 2 = 0.5 to the 0.5 already counted, so time() reaches 1.0 while
  // unscaledTime() reaches 0.75.
  Frames(1, 0.25);
  EXPECT_EQ(Time::frameCount(), 3U);
  EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.25);
  EXPECT_DOUBLE_EQ(Time::time(), 1.0);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.75);

  Engine::Get().SetTimeScale(0);
  Frames(1, 0.25);
  EXPECT_DOUBLE_EQ(Time::time(), 1.0);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
}

// Frame time is kept between 0 and 1/3 s. NaN needs its own handling, as comparing it with either
// limit is false and a plain clamp would let it through.
TEST_F(EngineTimeTest, FrameTimeIsClampedAndNeverInvalid) {
  struct Case {
    double dt;
    double expected;
  };
  const Case cases[] = {
      {10.0, 1.0 / 3.0},
      {1.0 / 3.0, 1.0 / 3.0},
      {0.3, 0.3},
      {-1.0, 0.0},
      {std::numeric_limits<double>::infinity(), 1.0 / 3.0},
      {std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const Case& c : cases) {
    const double before = Time::unscaledTime();
    Engine::Get().Tick(c.dt);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), c.expected) << c.dt;
    EXPECT_DOUBLE_EQ(Time::unscaledTime() - before, c.expected) << c.dt;
    EXPECT_DOUBLE_EQ(Time::deltaTime(), c.expected) << c.dt;
  }
}

TEST_F(EngineTimeTest, InvalidTimeScaleIsRefused) {
  // A bad scale becomes 0, which stops scaled time; the previous scale is not kept.
  for (const double scale : {-2.0, std::numeric_limits<double>::quiet_NaN()}) {
    Engine::Get().SetTimeScale(scale);
    EXPECT_EQ(Time::timeScale(), 0.0) << scale;
  }
  Engine::Get().SetTimeScale(1.5);
  EXPECT_EQ(Time::timeScale(), 1.5);
}

TEST_F(EngineTimeTest, EndOfFrameCallsRunOnceAndCallsTheyMakeWaitAFrame) {
  std::vector<std::string> calls;
  // The frame count has already moved on when these calls run, hence first@1. The inner call joins
  // the queue during frame 1 and waits for frame 2; frame 3 adds nothing.
  Engine::Get().CallAtEndOfFrame([&] {
    calls.push_back("first@" + std::to_string(Time::frameCount()));
    Engine::Get().CallAtEndOfFrame([&] { calls.push_back("second@" + std::to_string(Time::frameCount())); });
  });
  Frames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "second@2"}));
}

TEST_F(EngineTimeTest, ResetBringsTimeBack) {
  Engine::Get().SetTimeScale(3);
  Frames(5);
  Engine::Get().Reset();
  EXPECT_EQ(Time::frameCount(), 0U);
  EXPECT_EQ(Time::time(), 0.0);
  EXPECT_EQ(Time::unscaledTime(), 0.0);
  EXPECT_EQ(Time::timeScale(), 1.0);
}

}  // namespace
}  // namespace engine
