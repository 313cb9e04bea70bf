/*
 * Runs the booted game on an in-memory store and checks the economy from outside: start-up state,
 * saved balance, background income, the automatic player and the debug menu. SetUp launches once,
 * and Restart quits and launches again on the same store, so a test can see what was saved. Tests
 * set up a world directly through FactoryInfo and SetCoins, let frames run or trigger a debug
 * entry by its label, then compare levels, runners and coins. Tips shown by the game are collected
 * in mTips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "engine/Application.h"
#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/RefFactory.h"
#include "game/economy/RefHero.h"
#include "game/economy/RefLayout.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

// The whole game on the fixture's in-memory store.
class GameLaunchTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Launch();
  }

  void Launch() {
    mLaunch = BootGameUntilReady();
    ASSERT_NE(mLaunch, nullptr);
    // Each launch puts the hook in place again, so tips raised during the boot itself are not
    // collected.
    EconomyHooks::Current().showTip = [this](std::string_view key) { mTips.emplace_back(key); };
  }

  // The application quits and starts again on the same store.
  void Restart() {
    // The quit comes before the relaunch so that the old run can still save. References such as
    // World() taken before this call belong to the old run and must be fetched again.
    QuitGame();
    Relaunch();
    mTips.clear();
    Launch();
  }

  static FactoryDataMgr& Worlds() { return *FactoryDataMgr::Instance(); }
  static FactoryInfo& World() { return *Worlds().CurFactoryInfo(); }
  static CoinMgr& Coins() { return *CoinMgr::Instance(); }
  // Reaches the target by adding the difference: with 1234 coins, SetCoins(0) adds -1234.
  static void SetCoins(double coins) { Coins().AddCoin(coins - Coins().mCoin()); }
  // A failed assertion here leaves this helper alone, so the calling test goes on; the label in
  // the message tells which entry was refused.
  static void Debug(const char* label) { ASSERT_TRUE(DebugMgr::Instance()->RunDebugMenu(label)) << label; }

  GameLaunch* mLaunch = nullptr;
  std::vector<std::string> mTips;
};

TEST_F(GameLaunchTest, StartUpLoadsTheWorldTablesAndRegistersTheWorlds) {
  EXPECT_FALSE(RefFactory::cacheMap().empty());
  EXPECT_FALSE(RefHero::cacheMap().empty());
  EXPECT_FALSE(RefLayout::cacheMap().empty());
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(engine::Application::TargetFrameRate(), GameLaunch::kFrameRate);
  ASSERT_TRUE(FactoryDataMgr::HasInstance());
  FactoryMgr& facade = FactoryMgr::Instance();
  EXPECT_EQ(facade.mIModeIncome, &Worlds());
  EXPECT_EQ(facade.mIModeFacory, &Worlds());
  EXPECT_EQ(facade.mIModeHero, &Worlds());
  EXPECT_EQ(AutoMgr::Instance()->mAutoActionItems.size(), 4U);
  EXPECT_FALSE(AutoMgr::Instance()->mIsRunning);
  EXPECT_TRUE(World().IsUnlock());
  EXPECT_EQ(World().mHeros.size(), 1U);
  const std::vector<std::string> lines = DebugMgr::Instance()->DebugInfoLines();
  ASSERT_FALSE(lines.empty());
  // rfind from position 0 finds the text at the very start or not at all, so this is a prefix
  // test; the income after it is left open.
  EXPECT_EQ(lines.back().rfind("minute:0,totalcoins:0,income:", 0), 0U) << lines.back();
}

TEST_F(GameLaunchTest, OldModeKeepsTheBalanceUnderCoinAcrossARestart) {
  Coins().AddCoin(120);
  EXPECT_EQ(Store().GetString("Coin"), "120");
  Restart();
  // The balance is read back from the save, so the next 30 coins must give 150 and not 30.
  EXPECT_EQ(Coins().mCoin(), 120);
  Coins().AddCoin(30);
  EXPECT_EQ(Store().GetString("Coin"), "150");
  EXPECT_EQ(Coins().mCoinBean().mTotalCoin(), 150);
  EXPECT_FALSE(Store().HasKey("Global_Coin"));
}

TEST_F(GameLaunchTest, BackgroundIncomeFollowsItsSwitch) {
  // Only the background income: the shown world's pins stay out of it.
  mLaunch->mIsUpdateFactoryViewMgr = false;
  Debug("下一世界-F");
  ASSERT_EQ(Worlds().CurFacID(), 2);
  // The shown world is now world 2, so world 1 is the one that earns in the background.
  const double other = Worlds().FactoryOfID(1)->IncomePerSec();
  ASSERT_GT(other, 0);
  SetCoins(0);
  Frames(125);
  // 125 frames are a little over two seconds at 60 a second, and the payment comes to exactly two
  // seconds of income: the part of a second left over has not been paid.
  EXPECT_DOUBLE_EQ(Coins().mCoin(), 2 * other);

  mLaunch->mIsUpdateFactoryDataMgr = false;
  SetCoins(0);
  Frames(250);
  EXPECT_EQ(Coins().mCoin(), 0);
}

// One evaluation of the automatic player in world 1, prepared by each case.
TEST_F(GameLaunchTest, AutomaticPlayerSavesForUpgradesWithinReach) {
  // Expected changes against the state right after prepare; a case that leaves them at zero
  // expects no purchase.
  struct Bought {
    int incomeLevels = 0;
    int layoutLevels = 0;
    int runners = 0;  // change in the runner count
    int merges = 0;
  };
  struct Case {
    const char* name;
    std::function<double(FactoryInfo&)> prepare;  // returns the coins to give
    Bought bought;
    bool running = true;
  };
  // Income far out of reach: an income level whose price dwarfs the income.
  const auto farIncome = [](FactoryInfo& w) { w.mKeyIncomeLV->Val(60); };
  // Sets the merge flag by hand on each new runner, so the case need not wait for the game to
  // grant it.
  const auto mergeable = [](FactoryInfo& w, int level, int n) {
    for (int i = 0; i < n; ++i) w.SummonHero(level)->mIsCanMerge = true;
  };
  // One runner, of the lowest level whose 180 s of income pay for the next layout.
  const auto layoutInReach = [](FactoryInfo& w) {
    // Swaps the single runner for one a level higher until 180 s of its income cover the layout
    // price. If even the highest level falls short, the loop ends and the expectation after it
    // fails.
    for (int level = 2; w.UpLayoutCost() > w.IncomePerSec() * 180 && level <= FactoryInfo::MaxRefHeroLevel(); ++level) {
      w.DeleteHero(w.mHeros.back().get());
      w.mKeyHeroIDs->Save();
      w.SummonHero(level);
    }
    EXPECT_LE(w.UpLayoutCost(), w.IncomePerSec() * 180);
    EXPECT_EQ(w.mHeroNum(), 1);
  };
  const std::vector<Case> cases = {
      // A new world: the first income level costs 20, within 90 s of its 0.28 a second.
      {"income affordable", [](FactoryInfo& w) { return w.IncomeUpCost() + 2; }, {1, 0, 0, 0}},
      {"income not affordable blocks runners", [](FactoryInfo& w) { return w.IncomeUpCost() - 1; }, {}},
      {"nothing in reach: summon",
       [&](FactoryInfo& w) {
         farIncome(w);
         return w.SummonTimesUpCost();
       },
       {0, 0, 1, 0}},
      {"nothing in reach: merge",
       [&](FactoryInfo& w) {
         // Without this the player would save for the income level and leave the runners alone.
         farIncome(w);
         // Layout level 2 lets three runners of level 1 merge.
         w.mKeyLayoutLevel->Val(2);
         // The level was written straight to its key, so the layout has to be rebuilt to match it.
         w.ResetLayout();
         mergeable(w, 1, 2);
         // The starting runner is the third of level 1. Merging turns three into one, which is why
         // the case expects a change of -2 in the runner count.
         w.mHeros[0]->mIsCanMerge = true;
         return w.MergeHeroCost();
       },
       {0, 0, -2, 1}},
      {"layout affordable",
       [&](FactoryInfo& w) {
         layoutInReach(w);
         return w.UpLayoutCost();
       },
       {0, 1, 0, 0}},
      {"layout not affordable blocks runners",
       [&](FactoryInfo& w) {
         // Income out of reach too, so only the layout holds the runners back.
         w.mKeyIncomeLV->Val(200);
         layoutInReach(w);
         EXPECT_GT(w.IncomeUpCost(), w.IncomePerSec() * 90);
         // The coins given would pay for a summon, so an unchanged runner count shows that the
         // player is saving and not that it is short of money.
         EXPECT_LT(w.SummonTimesUpCost(), w.UpLayoutCost() - 1);
         return w.UpLayoutCost() - 1;
       },
       {}},
      {"switched off", [](FactoryInfo& w) { return w.IncomeUpCost() + 1000; }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the store before the restart gives each case a new world 1, untouched by the
    // purchases of the case before.
    Store().DeleteAll();
    Restart();
    FactoryInfo& w = World();
    const double coins = c.prepare(w);
    // Read after prepare, which itself changes levels and runners, so that the differences below
    // hold the player's purchases alone.
    const int income = w.mKeyIncomeLV->Val();
    const int layout = w.mLayoutLevel();
    const int runners = w.mHeroNum();
    const int merges = w.mKeyMergeTimes->Val();
    // Coins are set after the preparation and just before the player is switched on, so the
    // balance it judges is the one the case asked for.
    SetCoins(coins);
    AutoMgr::Instance()->mIsRunning = c.running;
    // A little more than a second at 60 frames a second, enough for one evaluation but not for a
    // second purchase.
    Frames(70);
    EXPECT_EQ(w.mKeyIncomeLV->Val() - income, c.bought.incomeLevels);
    EXPECT_EQ(w.mLayoutLevel() - layout, c.bought.layoutLevels);
    EXPECT_EQ(w.mHeroNum() - runners, c.bought.runners);
    EXPECT_EQ(w.mKeyMergeTimes->Val() - merges, c.bought.merges);
  }
}

TEST_F(GameLaunchTest, FillEntryOnALockedWorldFillsTheTrackButSummonsNothing) {
  // Moves to the next world without unlocking it, unlike the debug entry for the next world.
  Worlds().NextFactor(true);
  FactoryInfo& w2 = World();
  ASSERT_FALSE(w2.IsUnlock());
  Debug("满级全部-V");
  EXPECT_EQ(w2.mLayoutLevel(), FactoryInfo::MaxLayoutLevel());
  EXPECT_TRUE(w2.mHeros.empty());
  EXPECT_EQ(w2.mKeySummonLV->Val(), 0);
  EXPECT_TRUE(w2.mIsMaxPin());
  EXPECT_GT(w2.mCurPinNum(), 0);
}

TEST_F(GameLaunchTest, FillEntryOnAnUnlockedWorldFillsEverything) {
  Debug("满级全部-V");
  FactoryInfo& w = World();
  EXPECT_TRUE(w.IsMaxLayoutLevel());
  EXPECT_TRUE(w.mIsMaxHeroNum());
  EXPECT_TRUE(w.mIsMaxPin());
  ASSERT_EQ(w.mHeroNum(), w.mHeroMaxNum());
  for (std::size_t i = 1; i < w.mHeros.size(); ++i) EXPECT_EQ(w.mHeros[i]->mLevel(), 8);
}

TEST_F(GameLaunchTest, WorldDebugEntries) {
  SetCoins(1234);
  Debug("下一世界-F");
  EXPECT_EQ(Worlds().CurFacID(), 2);
  EXPECT_TRUE(World().IsUnlock());
  EXPECT_EQ(World().mHeros.size(), 1U);
  // The entry unlocks the world without taking its price from the balance.
  EXPECT_EQ(Coins().mCoin(), 1234);

  Debug("金钱归零");
  EXPECT_EQ(Coins().mCoin(), 0);
  // Emptying the balance must not touch the lifetime total, which still holds the 1234 coins
  // received.
  EXPECT_EQ(Coins().mCoinBean().mTotalCoin(), 1234);

  // A locked world refuses every entry that needs it unlocked, with its tip.
  Worlds().NextFactor(true);
  for (const char* label : {"升级size-Z", "召唤-X", "合成-C"}) Debug(label);
  // One tip for each refused entry, in the order the entries were run.
  EXPECT_EQ(mTips, (std::vector<std::string>{"升级size失败", "召唤失败", "合成失败"}));
  EXPECT_EQ(World().mLayoutLevel(), 1);
  EXPECT_TRUE(World().mHeros.empty());
  // Back to world 2, which the first entry unlocked.
  Worlds().NextFactor(false);

  mTips.clear();
  FactoryInfo& w = World();
  // Past the pause that follows the start of the process.
  Frames(10);
  Debug("升级size-Z");
  EXPECT_EQ(w.mLayoutLevel(), 2);
  Debug("召唤-X");
  Debug("召唤-X");
  EXPECT_EQ(w.mHeroNum(), 3);
  // Three runners of level 1 are ready: the starting one and the two just summoned. The merge
  // leaves a single runner of level 2.
  for (const auto& hero : w.mHeros) hero->mIsCanMerge = true;
  Debug("合成-C");
  EXPECT_EQ(w.mHeroNum(), 1);
  EXPECT_EQ(w.mHeros[0]->mLevel(), 2);
  const int pins = w.mCurPinNum();
  Debug("得分点-P");
  EXPECT_EQ(w.mCurPinNum(), pins + 1);
  while (!w.mIsMaxPin()) w.OnSuccessAddPin();
  Debug("得分点-P");
  EXPECT_EQ(mTips, std::vector<std::string>{"Fail Add Pin"});

  // Into a world already owned, the entry only travels: its runners and track stay.
  ASSERT_EQ(Worlds().CurFacID(), 2);
  // Steps back to world 1 so that the entry enters world 2 a second time, now as an owned world.
  Worlds().NextFactor(false);
  Debug("下一世界-F");
  EXPECT_EQ(Worlds().CurFacID(), 2);
  EXPECT_EQ(w.mHeroNum(), 1);
  EXPECT_EQ(w.mLayoutLevel(), 2);
  EXPECT_TRUE(w.mIsMaxPin());
}

TEST_F(GameLaunchTest, FrameworkDebugEntries) {
  SetCoins(0);
  Debug("二小时");
  // Two hours are 7200 seconds of the base income, starting from an empty balance.
  EXPECT_DOUBLE_EQ(Coins().mCoin(), FactoryMgr::IncomeBasePerSec() * 7200);
  EXPECT_GT(Coins().mCoin(), 0);
  Debug("加钱");
  EXPECT_GE(Coins().mCoin(), 1e96);

  Debug("飞行加速");
  EXPECT_TRUE(BufferMgr::Instance()->BoostOpen());
  Debug("飞行收益");
  EXPECT_TRUE(BufferMgr::Instance()->ProfitOpen());
  // The tolerance of 1 leaves room for time that passes between the start of the bonus and the
  // query.
  EXPECT_NEAR(BufferMgr::Instance()->QueryProfitMultiTime(), DataMgr::Instance()->MaxProfitSecs, 1);
  EXPECT_EQ(BufferMgr::Instance()->QueryProfitMulti(), 2);

  Debug("清除");
  EXPECT_FALSE(Store().HasKey("Coin"));
  EXPECT_FALSE(Store().HasKey("FacMgr_CurFacID"));
}

TEST_F(GameLaunchTest, ClearedSaveStartsAnewOnTheNextLaunch) {
  Debug("下一世界-F");
  SetCoins(500);
  Debug("清除");
  // The quit inside Restart comes after the clearing, so this also shows that quitting does not
  // write the old progress back.
  Restart();
  EXPECT_EQ(Worlds().CurFacID(), 1);
  EXPECT_EQ(Coins().mCoin(), 0);
  EXPECT_FALSE(Worlds().FactoryOfID(2)->IsUnlock());
  EXPECT_EQ(World().mHeros.size(), 1U);
}

}  // namespace
}  // namespace pinloop
