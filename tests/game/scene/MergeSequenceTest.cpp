// The merge sequence: travel speed, the new runner at the first one's place,
// and sequences whose views are cleared (and reused) before they complete.

#include "SceneFixture.h"

namespace pinloop::test {
namespace {

class MergeSequenceTest : public SceneTest {
 protected:
  // World 1 at `level` with `count` runners of level 1 on the track.
  Factory* WorldWithRunners(int level, int count) {
    Factory* view = BootViews();
    FactoryInfo& world = Current();
    while (world.mLayoutLevel() < level) world.OnSuccessUpLayout();
    while (world.mHeroNum() < count) world.OnSuccessUpSummon(1, false);
    Frames(40);  // grown in
    return view;
  }
  // Frames until no view is travelling or hidden, at most `seconds`.
  void PlayOut(double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (Settled()) return;
    }
  }
  static bool Settled() {
    Factory* view = View();
    if (view == nullptr) return false;
    for (Hero* hero : Views(*view)) {
      if (hero == nullptr || hero->mHeroState != HeroState::None || !hero->mModel.Get()->activeSelf()) return false;
    }
    return ViewIds(*view) == DataIds(Current());
  }
  // Every view stands for a runner of the data, shown, earning, on the current track, at a place of its own.
  static void ExpectViewsShowTheData() {
    Factory* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ViewIds(*view), DataIds(Current()));
    std::vector<float> places;
    for (Hero* hero : Views(*view)) {
      ASSERT_NE(hero, nullptr);
      EXPECT_EQ(hero->mHeroState, HeroState::None);
      EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
      EXPECT_TRUE(hero->mModel.Get()->activeSelf());
      EXPECT_TRUE(hero->mCollider.Get()->enabled());
      EXPECT_EQ(hero->mLayout.Get(), view->CurLayout());
      EXPECT_EQ(hero->mSplineController.Get()->spline(), view->CurLayout()->mMoveSpline.Get());
      places.push_back(static_cast<float>(hero->mCurSplinePos()));
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    int taken = 0;
    for (const auto& [key, isTaken] : view->mHeroesSplinePosDic) taken += isTaken ? 1 : 0;
    EXPECT_EQ(taken, static_cast<int>(places.size()));
  }
};

struct SpeedCase {
  int level;
  bool touch;
  float speed;
};

class MergeSpeedTest : public MergeSequenceTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MergeSpeedTest, TravellingRunnersMoveAtTheMergeSpeed) {
  const SpeedCase c = GetParam();
  Factory* view = WorldWithRunners(c.level, 3);
  Current().mIsTouchAcc = c.touch;
  std::vector<int> ids = ViewIds(*view);
  view->OnMergeHero(9999, ids);
  Frames(1);
  EXPECT_FLOAT_EQ(view->HeroView(ids[1])->mSplineController.Get()->followSpeed(), c.speed);
  EXPECT_FLOAT_EQ(view->HeroView(ids[2])->mSplineController.Get()->followSpeed(), c.speed);
  EXPECT_FLOAT_EQ(view->HeroView(ids[0])->mSplineController.Get()->followSpeed(), 0);
  EXPECT_FALSE(view->HeroView(ids[1])->mCollider.Get()->enabled());
  EXPECT_TRUE(view->HeroView(ids[0])->mCollider.Get()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Levels, MergeSpeedTest,
                         ::testing::Values(SpeedCase{1, false, 5}, SpeedCase{3, false, 11}, SpeedCase{3, true, 11}));

TEST_F(MergeSequenceTest, NewRunnerTakesTheFirstPlaceAndTheOtherTwoPlacesAreFree) {
  Factory* view = WorldWithRunners(2, 3);
  FactoryInfo& world = Current();
  const std::vector<int> before = ViewIds(*view);
  world.OnSuccessMergeHero();
  ASSERT_EQ(world.mHeroNum(), 1);
  const int created = world.mHeros.front()->mHeroID;
  // The order of the deleted ids decides who stays: the first in the runner list.
  Hero* first = view->HeroView(before[0]);
  ASSERT_NE(first, nullptr);
  const float firstPlace = static_cast<float>(first->mCurSplinePos());
  PlayOut();
  ASSERT_TRUE(Settled());
  Hero* merged = view->HeroView(created);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(static_cast<float>(merged->mCurSplinePos()), firstPlace);
  EXPECT_FLOAT_EQ(merged->mModel.Get()->transform().localScale().z, 1.25F);
  EXPECT_TRUE(world.mHeros.front()->mIsCanMerge);
  ExpectViewsShowTheData();
  // A following summon takes one of the freed places.
  world.OnSuccessUpSummon(1, false);
  ExpectViewsShowTheData();
}

TEST_F(MergeSequenceTest, FirstViewKeepsEarningItsOldPriceWhileTheOthersTravel) {
  Factory* view = WorldWithRunners(2, 3);
  FactoryInfo& world = Current();
  while (!world.mIsMaxPin()) world.OnSuccessAddPin();
  const std::vector<int> ids = ViewIds(*view);
  auto& earned = Record<LGEventEarnCoin>();
  world.OnSuccessMergeHero();
  // The merged runners' data is gone; the views play on.
  ASSERT_EQ(world.HeroOfID(ids[0]), nullptr);
  const double before = Coins().mCoin();
  while (view->HeroView(ids[0]) != nullptr && earned.empty()) Frames(1);
  ASSERT_FALSE(earned.empty());
  EXPECT_EQ(earned.front().mTargetID, ids[0]);
  EXPECT_EQ(earned.front().mCoin, 1);
  EXPECT_EQ(Coins().mCoin() - before, 1);
  PlayOut();
  ExpectViewsShowTheData();
}

TEST_F(MergeSequenceTest, WrongNumberOfViewsLogsAndShowsTheNewRunnerAtOnce) {
  Factory* view = WorldWithRunners(2, 3);
  FactoryInfo& world = Current();
  const int missing = ViewIds(*view)[2];
  view->OnReloadHero(missing, false);
  world.OnSuccessMergeHero();
  EXPECT_EQ(Logs().Count("mergeHeros 2 dels 3"), 1);
  ExpectViewsShowTheData();
}

// Clears every view mid-sequence in some way, then checks the outcome.
class ClearedMidSequenceTest : public MergeSequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClearedMidSequenceTest, SequenceEndsWithoutTouchingTheRebuiltViews) {
  Factory* view = WorldWithRunners(2, 6);
  FactoryInfo& world = Current();
  world.OnSuccessMergeHero();
  Frames(3);
  switch (GetParam()) {
    case 0:  // the track grows
      world.OnSuccessUpLayout();
      break;
    case 1:  // to another world and back at once: the same pooled world view and runner views come back
      FactoryDataMgr::Instance()->NextFactor(true);
      FactoryDataMgr::Instance()->NextFactor(false);
      break;
    default:  // only the runner views are cleared and made again
      view->ClearHeros();
      view->ResetSplinePosDic();
      view->CreateHeroView();
      break;
  }
  ASSERT_NE(View(), nullptr);
  ExpectViewsShowTheData();
  // The old views now stand for other runners; even when they are found at a
  // target, the old sequence must not act on them.
  for (Hero* hero : Views(*View())) hero->mIsReachedTarget = true;
  Frames(1);
  ExpectViewsShowTheData();
  // A second merge on the rebuilt views plays out fully; the first one's
  // sequence must not act on views that now stand for other runners.
  while (!world.CanMergeHero().mSuccess && world.mHeroNum() < world.mHeroMaxNum()) world.OnSuccessUpSummon(1, false);
  Frames(40);
  ASSERT_GT(world.CheckMergeHeroNum(), 0);
  world.OnSuccessMergeHero();
  PlayOut();
  EXPECT_TRUE(Settled());
  ExpectViewsShowTheData();
  Frames(600);
  ExpectViewsShowTheData();
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearedMidSequenceTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace pinloop::test
