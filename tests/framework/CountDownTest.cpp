#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/CountDown.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class CountDownTest : public test::PinloopTest {
 protected:
  // One frame of dt seconds, then one tick of the timer.
  void FrameAndTick(CountDown& timer, double dt) {
    Frames(1, dt);
    timer.Tick();
  }
};

TEST_F(CountDownTest, DropsTheExcessSoItFiresOnEveryOtherTick) {
  // Frames of 0.6 s: the engine caps a frame at 1/3 s, so the time scale stretches it.
  engine::Engine::Get().SetTimeScale(1.8);
  std::vector<int> fired;
  int tick = 0;
  CountDown timer(1.0F, [&] { fired.push_back(tick); }, "t");
  for (tick = 1; tick <= 6; ++tick) FrameAndTick(timer, 1.0 / 3.0);
  // Carrying the 0.2 s over would also fire on tick 5.
  EXPECT_EQ(fired, (std::vector<int>{2, 4, 6}));
}

TEST_F(CountDownTest, FiresWhenTheTargetIsReachedExactlyAndAtMostOncePerTick) {
  int fired = 0;
  CountDown timer(0.25F, [&] { ++fired; });
  FrameAndTick(timer, 0.125);
  EXPECT_EQ(fired, 0);
  FrameAndTick(timer, 0.125);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer._mCurTime, 0.0F);
  FrameAndTick(timer, 1.0 / 3.0);  // worth more than one interval: still one firing
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(timer._mCurTime, 0.0F);
}

TEST_F(CountDownTest, WithoutAnActionItStillRestarts) {
  CountDown timer(0.25F, nullptr);
  FrameAndTick(timer, 0.25);
  EXPECT_EQ(timer._mCurTime, 0.0F);
}

TEST_F(CountDownTest, ControlsKeepOrClearTheAccumulatedTime) {
  struct Case {
    std::string name;
    std::function<void(CountDown&)> control;
    bool firesNext;   // on the next 0.25 s tick after 0.25 s of a 0.5 s timer
    float timeAfter;  // accumulated after that tick
  };
  const std::vector<Case> cases = {
      {"nothing", [](CountDown&) {}, true, 0.0F},
      {"TryStart while running", [](CountDown& t) { t.TryStart(); }, true, 0.0F},
      {"Restart", [](CountDown& t) { t.Restart(); }, false, 0.25F},
      {"Reset", [](CountDown& t) { t.Reset(); }, false, 0.25F},
      {"Pause", [](CountDown& t) { t.Pause(); }, false, 0.25F},
      {"Pause, Resume", [](CountDown& t) { t.Pause(); t.Resume(); }, true, 0.0F},
      {"Pause, TryStart", [](CountDown& t) { t.Pause(); t.TryStart(); }, false, 0.25F},
      {"Stop", [](CountDown& t) { t.Stop(); }, false, 0.0F},
      {"Stop, Resume", [](CountDown& t) { t.Stop(); t.Resume(); }, false, 0.25F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int fired = 0;
    CountDown timer(0.5F, [&] { ++fired; });
    FrameAndTick(timer, 0.25);
    c.control(timer);
    FrameAndTick(timer, 0.25);
    EXPECT_EQ(fired, c.firesNext ? 1 : 0);
    EXPECT_FLOAT_EQ(timer._mCurTime, c.timeAfter);
  }
}

}  // namespace
}  // namespace pinloop
