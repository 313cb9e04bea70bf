/*
 * Plays the upgrades of a FactoryInfo (layout, pins, income) against the fixture's small tables
 * and checks prices, limits, saved keys and speeds. Calls such as CanUpLayout report a status,
 * calls such as UpLayout ask for coins and then apply the step, and the OnSuccess calls apply it
 * directly. Tips collect in mTips, and events in the lists that Record hands out, which are set up
 * before the step they watch. Waits pass through Frames, and the price tables call Restart after
 * each case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EconomyFixture.h"

namespace pinloop {
namespace {

class TrackUpgradeTest : public test::EconomyTest {};

// The old mode puts the world's number at the end of a key, the new one puts it in the middle. The
// tuning must be handed over when the world is made, so each pass restarts and builds its own.
TEST_F(TrackUpgradeTest, KeyNamesFollowTheModeFlag) {
  for (const bool old : {true, false}) {
    SCOPED_TRACE(old);
    Restart();
    GameTuning tuning;
    tuning.mUseOldMode = old;
    FactoryInfo& w = World(7, true, tuning);
    w.OnSuccessUpIncome();
    w.OnSuccessAddPin();
    w.OnSuccessUpLayout();
    w.OnSuccessUpSummon(0, false);
    const std::vector<std::string> keys =
        old ? std::vector<std::string>{"Fac_Unlocked_7", "Fac_Hero_Pos_7", "Fac_Income_7", "Fac_Summon_Times_7",
                                       "Fac_Layout_Level_7", "Fac_Pin_Num_7"}
            : std::vector<std::string>{"Fac_7_Unlocked", "Fac_7_HeroIDs", "Fac_7_Income", "Fac_7_Summon",
                                       "Fac_7_Layout", "Fac_7_Pin_Num"};
    for (const std::string& key : keys) EXPECT_TRUE(Store().HasKey(key)) << key;
    // The runner's level key has the same form in both modes, so it stands outside the two lists.
    EXPECT_TRUE(Store().HasKey("Fac_7_Hero_1_lv"));
    // No merge happens in this test, so the key is compared by name instead of being looked up in
    // the store.
    EXPECT_EQ(w.mKeyMergeTimes->Key(), old ? "Fac_Merge_Times_7" : "Fac_7_Merge");
  }
}

// The first world lives in a block of its own, so that its reference cannot be used after the
// relaunch.
TEST_F(TrackUpgradeTest, StateSurvivesARelaunch) {
  {
    FactoryInfo& w = World(2);
    w.OnSuccessUpLayout();
    w.OnSuccessAddPin();
    w.OnSuccessUpIncome();
    AddRunners(w, {1, 2});
    w.HeroLevel2RewardKey(2).Val(true);
  }
  RelaunchEconomy();
  // With false the world is not unlocked on creation, so IsUnlock below can hold only through the
  // saved value.
  FactoryInfo& w = World(2, false);
  EXPECT_TRUE(w.IsUnlock());
  EXPECT_EQ(w.mLayoutLevel(), 2);
  EXPECT_EQ(w.mRefLayout->PrefabName, "L2_2");
  EXPECT_EQ(w.mCurPinNum(), 1);
  EXPECT_EQ(w.mKeyIncomeLV->Val(), 2);
  EXPECT_EQ(Levels(w), (std::vector<int>{1, 2}));
  EXPECT_EQ(w.mHeros[1]->Prefab(), "H2_2");
  EXPECT_TRUE(w.HeroLevel2RewardKey(2).Val());
  EXPECT_FALSE(w.HeroLevel2RewardKey(1).Val());
}

TEST_F(TrackUpgradeTest, LayoutUpgradeWaitsMaxesAndPays) {
  FactoryInfo& w = World(1);
  auto& reloads = Record<LGEventReloadLayout>();
  auto& floors = Record<LGEventFloorUnlock>();
  auto& reports = Record<LGEventReportEvent>();
  // One coin below the level 1 price of 20000, which pins the exact limit.
  SetCoins(20000 - 1);
  EXPECT_EQ(w.CanUpLayout().mCheckStatus, CheckStatus::Fail_CoinNotEnough);
  w.UpLayout();
  EXPECT_EQ(mTips, std::vector<std::string>{"Msg_CheckFailed"});
  SetCoins(1000000);
  w.UpLayout();
  EXPECT_EQ(w.mLayoutLevel(), 2);
  // The refused call before this took nothing: exactly one price is gone.
  EXPECT_EQ(Coins().mCoin(), 1000000 - 20000);
  EXPECT_EQ(reloads.size(), 2U);
  ASSERT_EQ(floors.size(), 1U);
  EXPECT_EQ(floors[0].mFloorID, 2);
  EXPECT_EQ(reports.back().mReportType, "UnlockFloor");

  // A second upgrade within 0.1 s is refused, paid or free.
  EXPECT_EQ(w.CanUpLayout().mCheckStatus, CheckStatus::Fail_Wait);
  EXPECT_EQ(w.CanADUpLayout().mCheckStatus, CheckStatus::Fail_Wait);
  // Five frames at 60 per second are about 0.083 s, still inside the wait. Two more make about
  // 0.117 s and pass it.
  Frames(5);
  EXPECT_EQ(w.CanUpLayout().mCheckStatus, CheckStatus::Fail_Wait);
  Frames(2);
  EXPECT_TRUE(w.CanUpLayout().mSuccess);
  w.UpLayout();
  Frames(7);
  w.UpLayout();
  Frames(7);
  EXPECT_EQ(w.mLayoutLevel(), 4);
  // At the top level: refused even with coins, and the price stays at the last column.
  SetCoins(1e12);
  EXPECT_TRUE(w.IsMaxLayoutLevel());
  EXPECT_EQ(w.CanUpLayout().mCheckStatus, CheckStatus::Fail_MAX);
  EXPECT_EQ(w.UpLayoutCost(), 1640000);
}

// With no coins both reasons for refusal apply, so Fail_Locked shows that the lock is tested
// first.
TEST_F(TrackUpgradeTest, LockedWorldRefusesBeforeAskingForCoins) {
  FactoryInfo& w = World(1, false);
  SetCoins(0);
  EXPECT_EQ(w.CanUpLayout().mCheckStatus, CheckStatus::Fail_Locked);
  EXPECT_EQ(w.CanAddPin().mCheckStatus, CheckStatus::Fail_Locked);
  EXPECT_EQ(w.CanIncomeUp().mCheckStatus, CheckStatus::Fail_Locked);
  EXPECT_EQ(w.CanSummonUp().mCheckStatus, CheckStatus::Fail_Locked);
  EXPECT_EQ(w.CanMergeHero().mCheckStatus, CheckStatus::Fail_Locked);
  EXPECT_EQ(w.OnSuccessUpSummon(0, true), nullptr);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "OnSuccessUpSummon fail "));
}

TEST_F(TrackUpgradeTest, LayoutPricesByWorldAndLevel) {
  struct Case {
    int facID;
    int level;
    double cost;
  };
  // Levels outside the price columns get the last column: world 1 costs 1640000 at level 4 and
  // also at level 0.
  const Case cases[] = {
      {1, 1, 20000},     {1, 3, 340000},    {1, 4, 1640000},   {1, 0, 1640000},   {2, 2, 550000},
      {4, 3, 2800000},   {4, 9, 6050000},   {5, 1, 4000000},   {6, 3, 5060000},   {6, 4, 1200000},
      {INT_MAX, 2, 4100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.facID << "/" << c.level);
    FactoryInfo& w = World(c.facID);
    // Written straight to the key, so a case can hold a level that upgrades would not reach.
    w.mKeyLayoutLevel->Val(c.level);
    EXPECT_EQ(w.UpLayoutCost(), c.cost);
    Restart();
  }
}

TEST_F(TrackUpgradeTest, PinPricesByWorldAndPinsBought) {
  struct Case {
    int facID;
    int pins;
    int maxPins;  // the track's capacity, set through its row
    float cost;
  };
  // The count is limited by the capacity as well as by the columns: 5 pins on a track for 3 cost
  // 472.5, the same as 2 pins on a track for 18.
  const Case cases[] = {
      {1, 0, 18, 20},       {1, 2, 18, 472.5F},      {1, 11, 18, 971190}, {1, 17, 18, 971190},
      {1, 40, 18, 971190},  {1, 5, 3, 472.5F},       {2, 0, 18, 10000},   {4, 11, 18, 49560000},
      {5, 0, 18, 2000000},  {6, 11, 18, 69560000},   {INT_MAX, 1, 18, 2020000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.facID << "/" << c.pins);
    FactoryInfo& w = World(c.facID);
    w.mRefLayout->PinMaxNum = c.maxPins;
    w.mKeyLayoutPinNum->Val(c.pins);
    EXPECT_EQ(w.mAddPinCost(), c.cost);
    Restart();
  }
}

TEST_F(TrackUpgradeTest, PinsStopAtTheTrackCapacity) {
  FactoryInfo& w = World(1);
  auto& pins = Record<LGEventAddPin>();
  SetCoins(1e9);
  w.AddPin();
  w.AddPin();
  EXPECT_EQ(w.mCurPinNum(), 2);
  // The first pin costs 20 and the second 40.
  EXPECT_EQ(Coins().mCoin(), 1e9 - 60);
  EXPECT_EQ(w.CanAddPin().mCheckStatus, CheckStatus::Fail_MAX);
  w.AddPin();
  EXPECT_EQ(mTips, std::vector<std::string>{"Msg_NoEnoughtGold"});
  EXPECT_EQ(pins.size(), 2U);
  // A larger track takes more.
  Frames(7);
  w.OnSuccessUpLayout();
  EXPECT_TRUE(w.CanAddPin().mSuccess);
}

TEST_F(TrackUpgradeTest, IncomeUpgradeHasNoCapAndRefreshesPrices) {
  FactoryInfo& w = World(3);
  AddRunners(w, {1});
  EXPECT_EQ(w.mHeros[0]->UnitPrice(), 15);
  int refreshes = 0;
  struct Counter : Observer {
    int* count;
    void ReCompute() override { ++*count; }
  } counter;
  // Set before registering, because ReCompute writes through this pointer.
  counter.count = &refreshes;
  w.mHeros[0]->mStateUnitPrice->Register(&counter);
  auto& attrs = Record<LGEventUpgradeAttr>();
  struct Case {
    int level;
    double cost;
  };
  for (const Case c : {Case{1, 60}, Case{2, 172.5}, Case{3, 390}}) {
    EXPECT_EQ(w.IncomeUpCost(), c.cost) << c.level;
    // Exactly the price, so an upgrade must succeed on an equal balance and leave zero.
    SetCoins(c.cost);
    w.UpIncome();
    EXPECT_EQ(Coins().mCoin(), 0);
  }
  EXPECT_EQ(w.mKeyIncomeLV->Val(), 4);
  EXPECT_EQ(attrs.size(), 3U);
  EXPECT_EQ(refreshes, 3);
  // The unit price does not contain the income level. That acts through IncomeMul, where level 4
  // gives 1 + 3 * 0.1.
  EXPECT_EQ(w.mHeros[0]->UnitPrice(), 15);
  EXPECT_DOUBLE_EQ(w.IncomeMul(), 1.3);
  // The counter is a local, so it has to leave the observer list before it goes out of scope.
  w.mHeros[0]->mStateUnitPrice->UnRegister(&counter);
  w.UpIncome();
  EXPECT_EQ(mTips, std::vector<std::string>{"Msg_NoEnoughtGold"});
}

TEST_F(TrackUpgradeTest, SpeedsByLevelTapAndBoost) {
  FactoryInfo& w = World(1);
  bool boost = false;
  EconomyHooks::Current().boostOpen = [&boost] { return boost; };
  EXPECT_EQ(w.mLayoutSpeed(), -100.0F);
  w.mIsTouchAcc = true;
  boost = true;
  // Tap and boost double the speed independently, 2 * 2, which turns -100 into -400.
  EXPECT_EQ(w.mSpeedMul(), 4.0F);
  EXPECT_EQ(w.mLayoutSpeed(), -400.0F);
  w.mIsTouchAcc = false;
  boost = false;
  const float ani[] = {1.0F, 1.1F, 1.2F, 1.4F, 1.5F, 1.5F, 1.6F, 1.6F};
  for (int level = 1; level <= 8; ++level) {
    w.mKeyLayoutLevel->Val(level);
    EXPECT_EQ(w.mAniSpeedMul(), ani[level - 1]) << level;
    // The base falls by 5 per level, from 100 at level 1 to 65 at level 8. The sign gives the
    // direction.
    EXPECT_EQ(w.mLayoutSpeed(), -(105.0F - 5.0F * static_cast<float>(level)));
  }
}

}  // namespace
}  // namespace pinloop
