// Coins earned at pin passes through the real track, runners, colliders and
// physics, against the economy's income per second.

#include <cmath>
#include <tuple>

#include "SceneFixture.h"
#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "framework/AutoMgr.h"
#include "game/economy/EconomyHooks.h"
#include "refdata/BaseRefDataMgr.h"

namespace pinloop::test {
namespace {

// The largest layout level of the shipped track table.
constexpr int kLargestLayoutLevel = 10;

// One setup of track, runners and frame rate. Touch and boost each double the speed, so a case
// runs at 1, 2 or 4 times the base.
struct EarningCase {
  int layoutLevel;
  int pinsBought;
  int runners;
  bool touch;
  bool boost;
  int fps;
};

class EarningTest : public SceneTest, public ::testing::WithParamInterface<EarningCase> {};

// Measures over whole laps, because in a whole lap each runner passes each pin equally often. A
// partial lap would count some passes too many or too few and shift the ratio.
TEST_P(EarningTest, WholeLapsEarnTheIncomePerSecond) {
  const EarningCase c = GetParam();
  FactoryInfo& world = World(1);
  world.mKeyLayoutLevel->Val(c.layoutLevel);
  world.mKeyLayoutPinNum->Val(c.pinsBought);
  // The keys were written directly, so the layout row must be brought in line with the new level
  // before runners and view are made from it.
  world.ResetLayout();
  std::vector<int> levels(static_cast<std::size_t>(c.runners), 1);
  // Levels cycle through 1, 2, 3, so runners with different prices earn side by side.
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = 1 + static_cast<int>(i % 3);
  AddRunners(world, levels);
  world.mIsTouchAcc = c.touch;
  EconomyHooks::Current().boostOpen = [boost = c.boost] { return boost; };
  ShowWorld(world);

  const double dt = 1.0 / c.fps;
  // LapTime is the time without speed-ups. A lap of 3.6 s at four times the speed lasts 0.9 s, or
  // 18 frames at 20 per second; rounding keeps a result like 17.999 from losing a frame.
  const double lap = world.LapTime() / world.mSpeedMul();
  const int lapFrames = static_cast<int>(std::lround(lap / dt));
  // One lap to settle, then whole laps measured.
  Frames(lapFrames, dt);
  const double before = Coins().mCoin();
  constexpr int kLaps = 6;
  Frames(kLaps * lapFrames, dt);
  const double earned = Coins().mCoin() - before;
  // Uses the time really played, not the exact lap time, so that rounding the lap to frames does
  // not enter the comparison.
  const double expected = world.IncomePerSec() * kLaps * lapFrames * dt;
  EXPECT_GT(earned, 0);
  EXPECT_NEAR(earned / expected, 1.0, 0.01) << "earned " << earned << " expected " << expected;
}

// The rates of 20 and 240 bracket the usual 60: at 20 and full speed a runner covers the most
// track in one frame, where a missed pin pass would show.
INSTANTIATE_TEST_SUITE_P(SpeedsAndFrameRates, EarningTest,
                         ::testing::Values(EarningCase{1, 2, 3, false, false, 60},
                                           EarningCase{1, 2, 3, true, false, 60}, EarningCase{1, 2, 3, true, true, 60},
                                           EarningCase{1, 0, 1, false, false, 20}, EarningCase{1, 2, 6, true, true, 20},
                                           EarningCase{1, 2, 6, true, true, 240},
                                           EarningCase{3, 4, 12, false, false, 60},
                                           EarningCase{3, 4, 12, true, true, 20},
                                           EarningCase{3, 4, 12, true, false, 240}));

// The shipped tables, every layout level full: the most pins and runners its track takes.
class FullTrackEarningTest : public SceneTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // Swaps the small tables for the shipped ones. The caches are emptied first so that no small row
  // stays behind. The loaders are routines and need frames to finish, and the models are
  // registered again because the base call did so with the small tables.
  void Boot() override {
    SceneTest::Boot();
    RefFactory::cacheMap().clear();
    RefHero::cacheMap().clear();
    RefLayout::cacheMap().clear();
    auto& routines = engine::Engine::Get().routines();
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefFactory::cacheMap(), "Refdata/Factory"), "factory");
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefHero::cacheMap(), "Refdata/Hero"), "hero");
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefLayout::cacheMap(), "Refdata/Layout"), "layout");
    Frames(3);
    RegisterSceneModels();
  }
};

TEST_P(FullTrackEarningTest, WholeLapsEarnTheIncomePerSecond) {
  const auto [level, speed] = GetParam();
  FactoryInfo& world = World(1);
  world.mKeyLayoutLevel->Val(level);
  world.ResetLayout();
  // The limits read below come from this row, so the case stops here when the table has none for
  // the level.
  ASSERT_TRUE(world.mRefLayout.has_value()) << "level " << level;
  // The cases end at the largest level of the table.
  if (level == kLargestLayoutLevel) {
    EXPECT_TRUE(world.IsMaxLayoutLevel());
  }
  // Read after ResetLayout, since the capacity belongs to the row of the level just set.
  world.mKeyLayoutPinNum->Val(world.mMaxPinNum());
  std::vector<int> levels(static_cast<std::size_t>(world.mHeroMaxNum()));
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = 1 + static_cast<int>(i % 3);
  AddRunners(world, levels);
  // Speed 2 is the tap alone and speed 4 is tap and boost together; the assertion below checks
  // this mapping.
  world.mIsTouchAcc = speed >= 2;
  EconomyHooks::Current().boostOpen = [boost = speed == 4] { return boost; };
  ASSERT_EQ(world.mSpeedMul(), static_cast<float>(speed));
  ShowWorld(world);

  // At 60 fps every lap (a multiple of 0.05 s at each speed) is whole frames.
  constexpr double kDt = 1.0 / 60;
  const int lapFrames = static_cast<int>(std::lround(world.LapTime() / world.mSpeedMul() / kDt));
  Frames(lapFrames, kDt);
  const double before = Coins().mCoin();
  constexpr int kLaps = 6;
  Frames(kLaps * lapFrames, kDt);
  const double earned = Coins().mCoin() - before;
  const double expected = world.IncomePerSec() * kLaps * lapFrames * kDt;
  EXPECT_NEAR(earned / expected, 1.0, 0.01) << "earned " << earned << " expected " << expected;
}

// Range leaves out its end, hence the + 1: levels 1 to 10 at three speeds make 30 cases.
INSTANTIATE_TEST_SUITE_P(LevelsAndSpeeds, FullTrackEarningTest,
                         ::testing::Combine(::testing::Range(1, kLargestLayoutLevel + 1), ::testing::Values(1, 2, 4)));

}  // namespace
}  // namespace pinloop::test

namespace pinloop::test {
namespace {

// The view manager and its per-frame step, where the launcher does not carry them yet.
class BootedViewHook : public engine::Component {
 public:
  BootedViewHook() { SetExecutionOrder(-999); }

 protected:
  void Update() override { GameViewMgr::Instance()->LogicUpdate(); }
};

using BootedEarningTest = PinloopTest;

TEST_F(BootedEarningTest, BootedGameEarnsTheIncomeOfItsShownWorld) {
  GameLaunch* launch = BootGameUntilReady();
  ASSERT_NE(launch, nullptr);
  AutoMgr::Instance()->mIsRunning = false;
  DebugMgr* debug = DebugMgr::Instance();
  ASSERT_TRUE(debug->RunDebugMenu("得分点-P"));
  // Two summons bring the booted world to the three runners expected below.
  ASSERT_TRUE(debug->RunDebugMenu("召唤-X"));
  ASSERT_TRUE(debug->RunDebugMenu("召唤-X"));
  engine::GameObject* object = launch->gameObject();
  // Added only when the launcher has no view manager, since a second hook would step the views
  // twice in a frame. The manager is initialised and given its world view before the hook starts
  // calling it.
  if (object->GetComponent<GameViewMgr>() == nullptr) {
    object->AddComponent<GameViewMgr>()->Init();
    GameViewMgr::Instance()->InitFactory();
    object->AddComponent<BootedViewHook>();
  }
  Factory* view = GameViewMgr::Instance()->CurFacView();
  ASSERT_NE(view, nullptr);
  FactoryInfo& world = *FactoryDataMgr::Instance()->CurFactoryInfo();
  ASSERT_EQ(view->mHeros.size(), 3U);
  Frames(300);  // grown in, settled
  const double before = CoinMgr::Instance()->mCoin();
  // 3.6 s at 60 frames per second are 216 frames, so the run covers 36 s.
  const int frames = 10 * 216;  // ten laps of 3.6 s
  Frames(frames);
  const double expected = world.IncomePerSec() * frames / 60.0;
  EXPECT_NEAR((CoinMgr::Instance()->mCoin() - before) / expected, 1.0, 0.01);
}

}  // namespace
}  // namespace pinloop::test
