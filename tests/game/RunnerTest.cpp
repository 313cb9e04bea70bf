/*
 * Tests the runners of a world: summoning, merging three of a level, prices, income and their
 * return after a relaunch. Most tests build world 1 through Track with chosen layout and runner
 * levels. They then call either a paying entry such as UpSummon or MergeHero, which checks
 * conditions and takes coins, or the matching OnSuccess method, which applies the result without
 * payment. Outcomes are read from the runner list, recorded events, the balance and the window
 * hooks set in Boot. Extreme world numbers show that prices do not wrap and that the balance stays
 * finite.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "framework/Subject.h"
#include "EconomyFixture.h"

namespace pinloop {
namespace {

class RunnerTest : public test::EconomyTest {
 protected:
  // The base Boot goes first, so nothing it installs can replace the two hooks set here. They
  // record the calls instead of opening windows.
  void Boot() override {
    EconomyTest::Boot();
    EconomyHooks::Current().openNewLevelWindow = [this](int level, const std::string& path, double price, bool ad) {
      mWindows.push_back({level, path, price, ad});
    };
    EconomyHooks::Current().tryShowRateWindow = [this](bool) { ++mRatePrompts; };
  }
  // World 1 at the given layout level with runners of the given levels.
  FactoryInfo& Track(int layoutLevel, const std::vector<int>& levels, GameTuning tuning = {}) {
    FactoryInfo& w = World(1, true, std::move(tuning));
    w.mKeyLayoutLevel->Val(layoutLevel);
    // Comes after the key is written and before the runners are added, so they arrive in a world
    // already at the wanted layout.
    w.ResetLayout();
    AddRunners(w, levels);
    return w;
  }
  // Ids in list order, which lets the merge tests name exactly which runners left and where the
  // new one went.
  static std::vector<int> Ids(const FactoryInfo& w) {
    std::vector<int> ids;
    for (const auto& h : w.mHeros) ids.push_back(h->mHeroID);
    return ids;
  }

  struct Window {
    int level;
    std::string path;
    double price;
    bool ad;
  };
  std::vector<Window> mWindows;
  int mRatePrompts = 0;
};

TEST_F(RunnerTest, HighestMergeableLevelMergesFirst) {
  FactoryInfo& w = Track(4, {2, 3, 2, 3, 2, 3});
  SetCoins(1e6);
  auto& merges = Record<LGEventMergeHero>();
  const std::vector<int> before = Ids(w);
  const CheckResult check = w.CanMergeHero();
  ASSERT_TRUE(check.mSuccess) << check.ToString();
  // The check hands over the level to merge as an int inside std::any; any_cast throws if another
  // type is stored.
  EXPECT_EQ(std::any_cast<int>(check.mData), 3);
  w.OnSuccessMergeHero();
  // Levels 2 and 3 both have three runners. The 3s go first, the 2s keep their order, and the new
  // level 4 is appended.
  EXPECT_EQ(Levels(w), (std::vector<int>{2, 2, 2, 4}));
  ASSERT_EQ(merges.size(), 1U);
  EXPECT_EQ(merges[0].mDelHeroIds, (std::vector<int>{before[1], before[3], before[5]}));
  EXPECT_EQ(merges[0].mNewHeroID, w.mHeros.back()->mHeroID);
  // The saved id list has to match the live list, as runners are restored from the store.
  EXPECT_EQ(w.mKeyHeroIDs->Val(), Ids(w));
  // A new highest level opens the new-level window with the new runner's model and price.
  ASSERT_EQ(mWindows.size(), 1U);
  EXPECT_EQ(mWindows[0].level, 4);
  EXPECT_EQ(mWindows[0].path, "ShowHero/S1_4");
  EXPECT_EQ(mWindows[0].price, 58);
  EXPECT_TRUE(mWindows[0].ad);
  EXPECT_EQ(w.mKeyMergeTimes->Val(), 1);
  // Neither the merge nor the runners placed by Track count as summons.
  EXPECT_EQ(w.mKeySummonLV->Val(), 0);
}

TEST_F(RunnerTest, MergeableCountsRespectTheLayoutCap) {
  struct Case {
    const char* name;
    int layout;
    std::vector<int> levels;
    int mergeLevel;
    HeroMaxLevelRelateType rule = HeroMaxLevelRelateType::ChangeBySize;
  };
  // A mergeLevel of 0 means nothing merges. With ChangeBySize a level merges only while it is
  // below the layout level: at layout 2 three 1s merge, three 2s do not. Fixed uses the table's
  // top level 4 whatever the layout, so 4s stay and 3s merge. Unlimited has no cap, and levels far
  // past the table must be counted too.
  const std::vector<Case> cases = {
      {"two of a level", 4, {1, 1, 2, 2}, 0},
      {"layout 1 merges nothing", 1, {1, 1, 1, 1, 1, 1}, 0},
      {"level at the cap", 2, {2, 2, 2, 1, 1}, 0},
      {"level above the cap", 2, {3, 3, 3}, 0},
      {"below the cap", 2, {2, 2, 2, 1, 1, 1}, 1},
      {"a higher pair does not hide a lower three", 4, {3, 1, 2, 3, 2, 1, 2}, 2},
      {"four of a level", 4, {1, 3, 3, 2, 3, 3}, 3},
      {"fixed rule: table top", 4, {4, 4, 4, 3, 3, 3}, 3, HeroMaxLevelRelateType::Fixed},
      {"fixed rule ignores the layout", 1, {2, 2, 2}, 2, HeroMaxLevelRelateType::Fixed},
      {"unlimited", 1, {9, 9, 9}, 9, HeroMaxLevelRelateType::Unlimited},
      {"unlimited, high levels", 1, {70, 2, 70, 2, 70, 2}, 70, HeroMaxLevelRelateType::Unlimited},
      {"unlimited, high pair over a low three", 1, {2, 99, 2, 99, 2}, 2, HeroMaxLevelRelateType::Unlimited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTuning tuning;
    tuning.mHeroMaxLevelRelateType = c.rule;
    FactoryInfo& w = Track(c.layout, c.levels, tuning);
    // Plenty of coins, so that a refusal can only come from the runners and not from the price.
    SetCoins(1e9);
    EXPECT_EQ(w.CheckMergeHeroNum(), c.mergeLevel);
    if (c.mergeLevel == 0) {
      EXPECT_EQ(w.CanMergeHero().mCheckStatus, CheckStatus::Fail_InvalidCondition);
      w.MergeHero();
      EXPECT_EQ(mTips.back(), "Msg_CheckFailed");
      // Calling the success step with nothing to merge must log a warning and leave the runners as
      // they were.
      w.OnSuccessMergeHero();
      EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "OnSuccessMergeHero level is zero"));
      EXPECT_EQ(Levels(w), c.levels);
    }
    Restart();
  }
}

TEST_F(RunnerTest, RunnersNotYetOnTheTrackDoNotMerge) {
  FactoryInfo& w = Track(3, {1, 1, 1});
  // Level 1 is below the cap of layout 3, so the flag alone keeps this runner from completing the
  // three.
  w.mHeros[2]->mIsCanMerge = false;
  EXPECT_EQ(w.CheckMergeHeroNum(), 0);
}

TEST_F(RunnerTest, MergeKeepsTheLaterRunnerOfFour) {
  FactoryInfo& w = Track(4, {2, 2, 2, 2, 3});
  // The merge uses up the first three level 2 runners in list order; the fourth keeps its id and
  // its place before the level 3 runner.
  const std::vector<int> before = Ids(w);
  auto& reloads = Record<LGEventReloadHero>();
  w.OnSuccessMergeHero();
  // Level 3 exists already: no window, nobody upgraded.
  EXPECT_EQ(Ids(w), (std::vector<int>{before[3], before[4], w.mHeros.back()->mHeroID}));
  EXPECT_EQ(Levels(w), (std::vector<int>{2, 3, 3}));
  EXPECT_TRUE(mWindows.empty());
  EXPECT_TRUE(reloads.empty());
  // Removed runners forget their stored level.
  EXPECT_FALSE(Store().HasKey("Fac_1_Hero_" + std::to_string(before[0]) + "_lv"));
  EXPECT_TRUE(Store().HasKey("Fac_1_Hero_" + std::to_string(before[3]) + "_lv"));
}

TEST_F(RunnerTest, NewHighestLevelRaisesTheSummonLevelAndLowRunners) {
  GameTuning tuning;
  tuning.mHeroSummonLevelRelateType = HeroSummonLevelRelateType::ChangeByHeroMax;
  tuning.mHeroMaxLevelRelateType = HeroMaxLevelRelateType::Unlimited;
  // The summon level is taken from the runners left after the merge: 5 - 3.
  FactoryInfo& w = Track(1, {5, 5, 5, 1, 5, 3}, tuning);
  auto& reloads = Record<LGEventReloadHero>();
  w.OnSuccessMergeHero();
  // Counting the new level 6 runner would give 6 - 3 = 3. The highest one left is 5, so the summon
  // level is 2, and the level 1 runner is raised to it.
  EXPECT_EQ(w.mSummonDefaultLV, 2);
  EXPECT_EQ(Levels(w), (std::vector<int>{2, 5, 3, 6}));
  ASSERT_EQ(reloads.size(), 1U);
  EXPECT_EQ(reloads[0].mHeroID, w.mHeros[0]->mHeroID);
  EXPECT_TRUE(reloads[0].mIsCreate);
  EXPECT_EQ(w.mHeros[0]->Prefab(), "H1_2");
  // Level 6 is past the table: its model comes from level 2.
  ASSERT_EQ(mWindows.size(), 1U);
  EXPECT_EQ(mWindows[0].path, "ShowHero/S1_2");
  // The price follows the real level 6, although the model is borrowed from level 2.
  EXPECT_EQ(mWindows[0].price, 877.5);
}

TEST_F(RunnerTest, SummonLevelRules) {
  struct Case {
    HeroSummonLevelRelateType rule;
    std::vector<int> levels;
    int summons;
    int summonLevel;
  };
  // ChangeByHeroMax gives the highest runner level minus 3, but at least 1: 7 gives 4, while 4 or
  // no runner gives 1. ChangeBySummonTimes fits 1 + summons / 128 in whole numbers, so 127 still
  // gives 1 and 128 gives 2. Fixed2One ignores both inputs.
  const std::vector<Case> cases = {
      {HeroSummonLevelRelateType::Fixed2One, {6}, 500, 1},
      {HeroSummonLevelRelateType::ChangeByHeroMax, {}, 0, 1},
      {HeroSummonLevelRelateType::ChangeByHeroMax, {2, 4}, 0, 1},
      {HeroSummonLevelRelateType::ChangeByHeroMax, {7, 2}, 0, 4},
      {HeroSummonLevelRelateType::ChangeBySummonTimes, {}, 127, 1},
      {HeroSummonLevelRelateType::ChangeBySummonTimes, {}, 128, 2},
      {HeroSummonLevelRelateType::ChangeBySummonTimes, {}, 256, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.rule) << " " << c.summons);
    GameTuning tuning;
    tuning.mHeroSummonLevelRelateType = c.rule;
    FactoryInfo& w = Track(1, c.levels, tuning);
    // Writes the counter directly, then has the summon level worked out again from it.
    w.mKeySummonLV->Val(c.summons);
    w.ResetSummonLV();
    EXPECT_EQ(w.mSummonDefaultLV, c.summonLevel);
    Restart();
  }
}

TEST_F(RunnerTest, SummonPaysCountsAndStopsWhenFull) {
  FactoryInfo& w = Track(1, {});
  w.mKeySummonLV->Val(1);  // the free runner of the unlock
  auto& adds = Record<LGEventAddHero>();
  auto& reports = Record<LGEventReportEvent>();
  // 12 coins pay the first summon at 5 and leave 7, half a coin short of the second at 7.5.
  SetCoins(5 + 7.5 - 0.5);
  w.UpSummon();
  EXPECT_EQ(Coins().mCoin(), 7);
  EXPECT_EQ(w.SummonTimesUpCost(), 7.5);
  EXPECT_EQ(w.CanSummonUp().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
  w.UpSummon();
  EXPECT_EQ(mTips, std::vector<std::string>{"Msg_CheckFailed"});
  // Two calls, one event: the refused summon announces nothing.
  ASSERT_EQ(adds.size(), 1U);
  EXPECT_EQ(adds[0].mHeroID, w.mHeros[0]->mHeroID);
  EXPECT_EQ(reports.back().mReportType, "AddHero");
  // An explicit level wins over the summon level; capacity 6 at layout 1.
  EXPECT_EQ(w.OnSuccessUpSummon(3, false)->mLevel(), 3);
  // A full layout is signalled by a null result, which ends the loop. Level 0 stands for the
  // current summon level.
  while (w.OnSuccessUpSummon(0, false) != nullptr) {
  }
  EXPECT_EQ(w.mHeroNum(), 6);
  EXPECT_TRUE(w.mIsMaxHeroNum());
  // Coins are plentiful now, so Fail_MAX shows that the full track is the reason, for the paid and
  // the advert summon alike.
  SetCoins(1e9);
  EXPECT_EQ(w.CanSummonUp().mCheckStatus, CheckStatus::Fail_MAX);
  EXPECT_EQ(w.CanADSummonUp().mCheckStatus, CheckStatus::Fail_MAX);
  // Starts at 1 and adds six summons. The call that returned null was not counted.
  EXPECT_EQ(w.mKeySummonLV->Val(), 7);
}

TEST_F(RunnerTest, FifteenthSummonOfTheFirstWorldAsksForARating) {
  struct Case {
    int facID;
    bool showRate;
    int prompts;
  };
  for (const Case c : {Case{1, true, 1}, Case{1, false, 0}, Case{2, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.facID << " " << c.showRate);
    // A field of the fixture, carried from case to case, so it is reset by hand.
    mRatePrompts = 0;
    FactoryInfo& w = World(c.facID);
    w.mKeyLayoutLevel->Val(4);
    w.ResetLayout();
    // From 13 the next three summons are numbers 14, 15 and 16. The prompt belongs to the 15th
    // alone; the 16th must not repeat it.
    w.mKeySummonLV->Val(13);
    w.OnSuccessUpSummon(0, c.showRate);  // 14th
    EXPECT_EQ(mRatePrompts, 0);
    w.OnSuccessUpSummon(0, c.showRate);  // 15th
    w.OnSuccessUpSummon(0, c.showRate);  // 16th
    EXPECT_EQ(mRatePrompts, c.prompts);
    Restart();
  }
}

TEST_F(RunnerTest, SummonAndMergePricesByWorld) {
  struct Case {
    int facID;
    int summons;
    int merges;
    double summonCost;
    double mergeCost;
  };
  // In world 1 a summon costs 5 at a count of 1 and 2.5 more for each further one, and a merge
  // costs 10 more each time. Worlds past 5 are priced like world 5: INT_MAX gives the same
  // figures, and world 6 with two more summons lies 4000 above its 160000.
  const Case cases[] = {
      {1, 1, 0, 5, 10},          {1, 2, 1, 7.5, 20},        {1, 3, 2, 10, 30},
      {2, 1, 0, 5000, 9950},     {3, 2, 1, 20100, 30000},   {4, 1, 3, 40000, 82000},
      {5, 1, 0, 160000, 237000}, {6, 3, 1, 164000, 240000}, {INT_MAX, 1, 0, 160000, 237000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facID);
    FactoryInfo& w = World(c.facID);
    w.mKeySummonLV->Val(c.summons);
    w.mKeyMergeTimes->Val(c.merges);
    EXPECT_EQ(w.SummonTimesUpCost(), c.summonCost);
    EXPECT_EQ(w.MergeHeroCost(), c.mergeCost);
    Restart();
  }
}

TEST_F(RunnerTest, PaidMergeTakesThePrice) {
  // Layout 2 is the lowest at which level 1 runners merge under the default tuning. The first
  // merge costs 10, so 9 coins fail and 15 leave 5.
  FactoryInfo& w = Track(2, {1, 1, 1});
  SetCoins(9);
  EXPECT_EQ(w.CanMergeHero().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
  SetCoins(15);
  w.MergeHero();
  EXPECT_EQ(Coins().mCoin(), 5);
  EXPECT_EQ(Levels(w), std::vector<int>{2});
}

TEST(UnitPriceTest, GrowsByLevelAndWorld) {
  struct Case {
    int level;
    int facID;
    double price;
  };
  // Level and world act together: the price depends on level + facID - 1. Level 4 in world 3
  // therefore costs the same as level 6 in world 1, 877.5. Levels below 1 are priced as level 1.
  const Case cases[] = {
      {1, 1, 1},     {2, 1, 4},       {5, 1, 225},      {6, 1, 877.5},   {7, 1, 3422.25},
      {1, 2, 4},     {4, 3, 877.5},   {0, 1, 1},        {-5, 1, 1},      {1, 5, 225},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(HeroInfo::GetUnitPrice(c.level, c.facID), c.price) << c.level << "/" << c.facID;
  }
  // Far-out worlds and levels do not wrap around into small or negative prices.
  EXPECT_TRUE(std::isinf(HeroInfo::GetUnitPrice(INT_MAX, INT_MAX)));
  EXPECT_TRUE(std::isinf(HeroInfo::GetUnitPrice(1, INT_MAX)));
  EXPECT_GT(HeroInfo::GetUnitPrice(400, 1), 1e230);
}

TEST_F(RunnerTest, UnitPriceFollowsProfitBuffsAndLevel) {
  double multiplier = 1;
  Subject profit;
  // Both hooks are in place before Track creates the runners, so what these read or observe from
  // the start comes from this test.
  EconomyHooks::Current().profitMultiplier = [&multiplier] { return multiplier; };
  EconomyHooks::Current().profitSubject = [&profit] { return &profit; };
  FactoryInfo& w = Track(1, {1, 2});
  HeroInfo& hero = *w.mHeros[1];
  EXPECT_EQ(hero.UnitPrice(), 4);
  multiplier = 10;
  EXPECT_EQ(hero.UnitPrice(), 4);  // cached until the buff announces
  profit.Notify();
  EXPECT_EQ(hero.UnitPrice(), 40);
  // A level change refreshes the cached price at once, without the profit subject: 15 for level 3,
  // times 10.
  hero.mLevel(3);
  EXPECT_EQ(hero.UnitPrice(), 150);
  EXPECT_EQ(hero.Prefab(), "H1_3");

  auto& earns = Record<LGEventEarnCoin>();
  SetCoins(0);
  // The returned amount, the balance and the event must agree, and the event carries the position
  // passed in.
  EXPECT_EQ(hero.TriggerAddCoin({1, 2, 3}), 150);
  EXPECT_EQ(Coins().mCoin(), 150);
  ASSERT_EQ(earns.size(), 1U);
  EXPECT_EQ(earns[0].mCoin, 150);
  EXPECT_EQ(earns[0].mTargetID, hero.mHeroID);
  EXPECT_EQ(earns[0].mBornPos.y, 2);
}

TEST_F(RunnerTest, IncomePerSecondSumsPricesPerLap) {
  FactoryInfo& w = Track(1, {1, 2});
  w.mKeyLayoutPinNum->Val(1);
  // The 5 is the sum of the unit prices 1 and 4 of the two runners.
  EXPECT_NEAR(w.IncomePerSec(), 5 / 3.6 * 2, 1e-5);
  w.mIsTouchAcc = true;
  // Writing the key is enough for the income: the divisor moves from 3.6 to 3.8 without a
  // ResetLayout.
  w.mKeyLayoutLevel->Val(2);
  EXPECT_NEAR(w.IncomeBasePerSec(), 5 / 3.8 * 2 * 2, 1e-5);
  EXPECT_FLOAT_EQ(w.mHeros[0]->mMergeSpeed(), 8);
}

TEST_F(RunnerTest, TheLastWorldNumberEarnsAFiniteBalance) {
  FactoryInfo& w = World(INT_MAX);
  w.OnSuccessUpSummon(0, true);
  ASSERT_EQ(w.mHeroNum(), 1);
  EXPECT_EQ(w.mHeros[0]->Prefab(), "H1_1");
  SetCoins(0);
  // The unit price in this world is infinite, so both payments rely on the balance being capped.
  // Plain addition would leave infinity in it.
  w.mHeros[0]->TriggerAddCoin({});
  Coins().AddCoin(w.IncomePerSec());
  EXPECT_EQ(Coins().mCoin(), CoinBean::kMaxCoin);
}

TEST_F(RunnerTest, RunnersReturnAfterARelaunchWithTheirPrices) {
  {
    // The inner scope ends this reference before the relaunch, after which the world has to be
    // fetched again.
    FactoryInfo& w = Track(2, {1, 1, 1});
    w.OnSuccessMergeHero();
  }
  RelaunchEconomy();
  FactoryInfo& w = World(1, false);
  ASSERT_EQ(Levels(w), std::vector<int>{2});
  EXPECT_EQ(w.mHeros[0]->UnitPrice(), 4);
  EXPECT_EQ(w.mKeyMergeTimes->Val(), 1);
  // Ids keep counting past the ones handed out before.
  const int last = w.mHeros[0]->mHeroID;
  // Saved levels are keyed by runner id, so a repeated id would make two runners share one entry.
  EXPECT_GT(w.SummonHero(1)->mHeroID, last);
  // The income key is observed by runners loaded before it was created.
  w.OnSuccessUpIncome();
  EXPECT_EQ(w.mHeros[0]->UnitPrice(), 4);
}

// Lookups by id go through their own list of ids: it must follow every change of the runners.
TEST_F(RunnerTest, RunnerLookupByIdFollowsSummonsMergesUnlockAndRelaunch) {
  // Checks both directions: each live runner is found as the very same object, and the ids that
  // left give null.
  const auto expectFound = [](const FactoryInfo& w, const std::vector<int>& gone) {
    for (const auto& h : w.mHeros) EXPECT_EQ(w.HeroOfID(h->mHeroID), h.get()) << h->mHeroID;
    for (const int id : gone) EXPECT_EQ(w.HeroOfID(id), nullptr) << id;
  };
  std::vector<int> merged;
  {
    FactoryInfo& w = Track(3, {1, 1, 1, 2});
    const std::vector<int> before = Ids(w);
    w.OnSuccessMergeHero();
    // The first three ids belong to the level 1 runners that the merge used up.
    merged.assign(before.begin(), before.begin() + 3);
    expectFound(w, merged);
    w.SummonHero(1);
    expectFound(w, merged);
    // The runner removed from the middle of the list, then the last one.
    w.DeleteHero(w.mHeros[1].get());
    w.DeleteHero(w.mHeros.back().get());
    expectFound(w, merged);
    ASSERT_EQ(w.mHeros.size(), 1U);
    merged.clear();
  }
  RelaunchEconomy();
  FactoryInfo& w = World(1, false);
  expectFound(w, {});
  const std::vector<int> loaded = Ids(w);
  // Unlocking starts a fresh list with one summoned runner.
  w.Init();
  // The restored runner must be gone from the id list as well, or its old id would still lead to a
  // removed object.
  expectFound(w, loaded);
  EXPECT_EQ(w.mHeros.size(), 1U);
}

}  // namespace
}  // namespace pinloop
