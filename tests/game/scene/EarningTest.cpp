// Coins earned at pin passes through the real track, runners, colliders and
// physics, against the economy's income per second.

#include <cmath>

#include "SceneFixture.h"
#include "game/economy/EconomyHooks.h"

namespace pinloop::test {
namespace {

struct EarningCase {
  int layoutLevel;
  int pinsBought;
  int runners;
  bool touch;
  bool boost;
  int fps;
};

class EarningTest : public SceneTest, public ::testing::WithParamInterface<EarningCase> {};

TEST_P(EarningTest, WholeLapsEarnTheIncomePerSecond) {
  const EarningCase c = GetParam();
  FactoryInfo& world = World(1);
  world.mKeyLayoutLevel->Val(c.layoutLevel);
  world.mKeyLayoutPinNum->Val(c.pinsBought);
  world.ResetLayout();
  std::vector<int> levels(static_cast<std::size_t>(c.runners), 1);
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = 1 + static_cast<int>(i % 3);
  AddRunners(world, levels);
  world.mIsTouchAcc = c.touch;
  EconomyHooks::Current().boostOpen = [boost = c.boost] { return boost; };
  ShowWorld(world);

  const double dt = 1.0 / c.fps;
  const double lap = 360.0 / std::fabs(world.mLayoutSpeed());
  const int lapFrames = static_cast<int>(std::lround(lap / dt));
  // One lap to settle, then whole laps measured.
  Frames(lapFrames, dt);
  const double before = Coins().mCoin();
  constexpr int kLaps = 6;
  Frames(kLaps * lapFrames, dt);
  const double earned = Coins().mCoin() - before;
  const double expected = world.IncomePerSec() * kLaps * lapFrames * dt;
  EXPECT_GT(earned, 0);
  EXPECT_NEAR(earned / expected, 1.0, 0.01) << "earned " << earned << " expected " << expected;
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrameRates, EarningTest,
                         ::testing::Values(EarningCase{1, 2, 3, false, false, 60}, EarningCase{1, 2, 3, true, false, 60},
                                           EarningCase{1, 2, 3, true, true, 60}, EarningCase{1, 0, 1, false, false, 20},
                                           EarningCase{1, 2, 6, true, true, 20}, EarningCase{1, 2, 6, true, true, 240},
                                           EarningCase{3, 4, 12, false, false, 60}, EarningCase{3, 4, 12, true, true, 20},
                                           EarningCase{3, 4, 12, true, false, 240}));

}  // namespace
}  // namespace pinloop::test
