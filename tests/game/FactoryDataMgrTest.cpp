/*
 * Exercises the manager that owns the player's worlds: starting, buying, travelling, background
 * income, saving and the advert runner. Boot fills the reference tables first, then creates the
 * manager and registers it with the static FactoryMgr facade, so a test may act through either and
 * see the same state. Purchases draw on the shared coin balance; refusals show up as tip keys in
 * mTips, and world changes as FactoryChange messages. Tests that relaunch keep the saved store and
 * rebuild the economy, which separates a first start from a later one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "framework/Events.h"
#include "framework/Send.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/LocalSave.h"
#include "refdata/BaseRefDataMgr.h"

namespace pinloop {
namespace {

// The world manager over the shipped tables, created the way the launcher does.
class FactoryDataMgrTest : public test::EconomyTest {
 protected:
  // The loaders are coroutines and need frames to fill the tables. The manager is created after
  // those frames because its dictionary is built from the factory rows, one entry per row.
  void Boot() override {
    DataMgr::Instance()->Init("");
    CoinMgr::Create();
    auto& routines = engine::Engine::Get().routines();
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefFactory::cacheMap(), "Refdata/Factory"), "factory");
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefHero::cacheMap(), "Refdata/Hero"), "hero");
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefLayout::cacheMap(), "Refdata/Layout"), "layout");
    EconomyHooks::Current().showTip = [this](std::string_view key) { mTips.emplace_back(key); };
    Frames(10);
    FactoryDataMgr* worlds = FactoryDataMgr::Create();
    // One manager fills all three provider roles of the facade. A role without a provider answers
    // with a neutral value, as the last test shows.
    FactoryMgr::Instance().RegIncome(worlds);
    FactoryMgr::Instance().RegFactory(worlds);
    FactoryMgr::Instance().RegHero(worlds);
  }

  // Fetches the instance on each call, so it can still be used after a relaunch, while a
  // FactoryInfo reference taken earlier has to be fetched again. The pointer is not checked: a
  // manager must exist.
  static FactoryDataMgr& Worlds() { return *FactoryDataMgr::Instance(); }

  // Counts the FactoryChange messages from now on.
  int& CountFactoryChange() {
    // The handler and mKeep share ownership of the counter, so the returned reference stays valid
    // while mKeep holds it.
    auto count = std::make_shared<int>(0);
    Send::RegisterMsg(SendType::FactoryChange, [count](const MsgArgs&) { ++*count; });
    mKeep.push_back(count);
    return *count;
  }

  // Runs frames with the background income ticking as the launcher drives it.
  void IncomeFrames(int n) {
    // Alternating one frame with one update lets the income timer see time pass in frame-sized
    // steps instead of one jump.
    for (int i = 0; i < n; ++i) {
      Frames(1);
      Worlds().LogicUpdate();
    }
  }
};

TEST_F(FactoryDataMgrTest, FirstStartUnlocksWorldOneWithOneRunnerOnlyOnce) {
  ASSERT_GE(RefFactory::cacheMap().size(), 5U);
  EXPECT_EQ(Worlds().mFactoryDic.size(), RefFactory::cacheMap().size());
  EXPECT_TRUE(Logs().Contains("InitDic item.Key 1 "));
  EXPECT_EQ(Logs().Count("Init Fac Data"), 1);
  EXPECT_EQ(Worlds().CurFacID(), 1);
  FactoryInfo& w1 = *Worlds().CurFactoryInfo();
  EXPECT_TRUE(w1.IsUnlock());
  EXPECT_EQ(w1.mLayoutLevel(), 1);
  ASSERT_EQ(w1.mHeros.size(), 1U);
  EXPECT_EQ(w1.mHeros[0]->mLevel(), w1.mSummonDefaultLV);
  // The free runner of the unlock counts as the first summon.
  EXPECT_EQ(w1.mKeySummonLV->Val(), 1);
  for (int id = 2; id <= 5; ++id) EXPECT_FALSE(Worlds().FactoryOfID(id)->IsUnlock()) << id;

  // A later launch keeps what the player has and does not start world 1 again.
  w1.SummonHero(2);
  // Empties the log so that the checks below see the second launch alone. SummonHero added a
  // runner without raising the summon counter, hence two runners but still a count of 1.
  Logs().Clear();
  RelaunchEconomy();
  EXPECT_TRUE(Logs().Contains("InitDic item.Key 1 "));
  EXPECT_FALSE(Logs().Contains("Init Fac Data"));
  EXPECT_EQ(Worlds().CurFactoryInfo()->mHeros.size(), 2U);
  EXPECT_EQ(Worlds().CurFactoryInfo()->mKeySummonLV->Val(), 1);
}

TEST_F(FactoryDataMgrTest, UnlockingWorldTwoNeedsItsWholePrice) {
  struct Case {
    double coins;
    bool unlocks;
  };
  // World 2 costs 350000, so the cases are the exact price, one coin less and nothing.
  for (const Case c : {Case{350000, true}, Case{349999, false}, Case{0, false}}) {
    SCOPED_TRACE(c.coins);
    Restart();
    auto& unlocked = Record<LGEventFactoryUnlock>();
    SetCoins(c.coins);
    EXPECT_EQ(Worlds().CanUnlockByGlobal(2).mSuccess, c.unlocks);
    EXPECT_EQ(Worlds().TryUnlockByGlobal(2), c.unlocks);
    FactoryInfo& w2 = *Worlds().FactoryOfID(2);
    EXPECT_EQ(w2.IsUnlock(), c.unlocks);
    EXPECT_EQ(w2.mHeros.size(), c.unlocks ? 1U : 0U);
    EXPECT_EQ(Coins().mCoin(), c.unlocks ? 0 : c.coins);
    EXPECT_EQ(unlocked.size(), c.unlocks ? 1U : 0U);
    // Both the check and the attempt ran, yet a refusal leaves one tip: asking whether a world can
    // be bought is silent. The exact match also needs Restart to empty mTips, or the third case
    // would find two.
    EXPECT_EQ(mTips, c.unlocks ? std::vector<std::string>{} : std::vector<std::string>{"Msg_CheckFailed"});
    // Unlocking never travels.
    EXPECT_EQ(Worlds().CurFacID(), 1);
  }
}

TEST_F(FactoryDataMgrTest, AnUnlockedWorldCannotBeBoughtAgain) {
  SetCoins(1e12);
  const CheckResult check = Worlds().CanUnlockByGlobal(1);
  EXPECT_FALSE(check.mSuccess);
  // With 1e12 coins money cannot be the obstacle, so the refusal has to come from the world being
  // unlocked already.
  EXPECT_NE(check.mCheckStatus, CheckStatus::Fail_CoinNotEnough);
  EXPECT_FALSE(Worlds().TryUnlockByGlobal(1));
  EXPECT_EQ(mTips, std::vector<std::string>{"Msg_CheckFailed"});
  EXPECT_EQ(Coins().mCoin(), 1e12);
  EXPECT_EQ(Worlds().CurFactoryInfo()->mHeros.size(), 1U);
}

TEST_F(FactoryDataMgrTest, UnlockCostByWorldNumberStaysWithinTheList) {
  struct Case {
    int facID;
    double cost;
  };
  // Numbers of 1 and below cost nothing, and numbers past 5 cost as much as world 5. The int
  // limits are included because turning a number into a list position must not overflow at either
  // end.
  for (const Case c : {Case{1, 0}, Case{2, 350000}, Case{3, 10000000}, Case{4, 100000000}, Case{5, 1000000000},
                       Case{6, 1000000000}, Case{1000, 1000000000}, Case{INT_MAX, 1000000000}, Case{0, 0},
                       Case{-7, 0}, Case{INT_MIN, 0}}) {
    EXPECT_EQ(Worlds().UnlockCost(c.facID), c.cost) << c.facID;
  }
  // World 6, beyond the shipped table, is bought like world 5.
  SetCoins(999999999);
  EXPECT_FALSE(Worlds().CanUnlockByGlobal(6).mSuccess);
  SetCoins(1000000000);
  EXPECT_TRUE(Worlds().TryUnlockByGlobal(6));
  EXPECT_EQ(Coins().mCoin(), 0);
  EXPECT_TRUE(Worlds().FactoryOfID(6)->IsUnlock());
  // The world keeps its own number 6 and is not renamed to a table row.
  EXPECT_EQ(Worlds().FactoryOfID(6)->RefFactoryID(), 6);
}

TEST_F(FactoryDataMgrTest, OnlyTheUnlockedWorldsNotShownEarnOnceASecond) {
  ASSERT_TRUE(Worlds().DebugTryUnlockByGlobal(2));
  Worlds().NextFactor(true);
  ASSERT_EQ(Worlds().CurFacID(), 2);
  const double w1 = Worlds().FactoryOfID(1)->IncomePerSec();
  ASSERT_GT(w1, 0);
  // World 2 must be able to earn, or its absence from the sums below would prove nothing.
  ASSERT_GT(Worlds().FactoryOfID(2)->IncomePerSec(), 0);
  SetCoins(0);
  // 55 frames end just before the first tick; the next 70 bring the total to 125 and cover two
  // payments.
  IncomeFrames(55);
  EXPECT_EQ(Coins().mCoin(), 0);
  // Two ticks in a little over two seconds; world 2 and the locked worlds add nothing.
  IncomeFrames(70);
  EXPECT_DOUBLE_EQ(Coins().mCoin(), 2 * w1);

  // Back in world 1, world 2 earns in the background instead.
  Worlds().NextFactor(false);
  SetCoins(0);
  IncomeFrames(62);
  EXPECT_DOUBLE_EQ(Coins().mCoin(), Worlds().FactoryOfID(2)->IncomePerSec());
}

TEST_F(FactoryDataMgrTest, TravelButtonsFollowTheCurrentWorld) {
  EXPECT_FALSE(Worlds().IsShowPre());
  EXPECT_TRUE(Worlds().IsShowNext());
  EXPECT_TRUE(Worlds().IsShowUnlock());
  Worlds().NextFactor(true);
  // World 2 is still locked: no way further until it is bought.
  EXPECT_TRUE(Worlds().IsShowPre());
  EXPECT_FALSE(Worlds().IsShowNext());
  EXPECT_FALSE(Worlds().IsShowUnlock());
  // mCanUnlock asks about buying the current world, here world 2, and turns true once its 350000
  // coins are there.
  EXPECT_FALSE(Worlds().mCanUnlock());
  SetCoins(350000);
  EXPECT_TRUE(FactoryMgr::mCanUnlock());
  // Counting starts after the trip to world 2, so the single message comes from the purchase,
  // although the current world number stays the same.
  int& changes = CountFactoryChange();
  EXPECT_TRUE(FactoryMgr::UnlockCurWorld());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Worlds().IsShowNext());
  EXPECT_TRUE(Worlds().IsShowUnlock());
  EXPECT_EQ(FactoryMgr::CurFacID(), 2);

  // The enter-next-world request unlocks the current world the same way.
  Worlds().NextFactor(true);
  // Exactly the price of world 3; a final balance of 0 shows that this world was paid for.
  SetCoins(10000000);
  EventManager::Broadcast(UIEventEnterNextWorld{});
  EXPECT_TRUE(Worlds().CurFactoryInfo()->IsUnlock());
  EXPECT_EQ(Coins().mCoin(), 0);
}

TEST_F(FactoryDataMgrTest, TravelStaysWithinTheWorldNumbers) {
  int& changes = CountFactoryChange();
  Worlds().NextFactor(false);
  EXPECT_EQ(Worlds().CurFacID(), 1);
  EXPECT_EQ(changes, 1);
  // Jumps to the last number by writing the saved key. One more step forward must stay put, since
  // INT_MAX + 1 overflows.
  Worlds().mKeyCurFacID->Val(INT_MAX);
  Worlds().NextFactor(true);
  EXPECT_EQ(Worlds().CurFacID(), INT_MAX);
  EXPECT_FALSE(Worlds().IsShowNext());
  EXPECT_FALSE(Worlds().IsShowUnlock());
  EXPECT_NE(Worlds().CurFactoryInfo(), nullptr);
  Worlds().NextFactor(false);
  EXPECT_EQ(Worlds().CurFacID(), INT_MAX - 1);
  // Three travel calls gave three messages, though two of them did not move.
  EXPECT_EQ(changes, 3);
}

TEST_F(FactoryDataMgrTest, WorldsOutsideTheNumbersAreNone) {
  for (const int id : {0, -1, INT_MIN}) EXPECT_EQ(Worlds().FactoryOfID(id), nullptr) << id;
  // A valid number outside the table gets its entry on first request, locked, and a second request
  // returns the same object.
  const std::size_t known = Worlds().mFactoryDic.size();
  FactoryInfo* last = Worlds().FactoryOfID(INT_MAX);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->RefFactoryID(), INT_MAX);
  EXPECT_FALSE(last->IsUnlock());
  EXPECT_EQ(Worlds().mFactoryDic.size(), known + 1);
  EXPECT_EQ(Worlds().FactoryOfID(INT_MAX), last);
}

TEST_F(FactoryDataMgrTest, RestartResumesInTheWorldLeft) {
  Worlds().DebugTryUnlockByGlobal(2);
  Worlds().DebugTryUnlockByGlobal(3);
  Worlds().NextFactor(true);
  Worlds().NextFactor(true);
  Logs().Clear();
  RelaunchEconomy();
  EXPECT_EQ(Worlds().CurFacID(), 3);
  EXPECT_TRUE(Worlds().CurFactoryInfo()->IsUnlock());
  EXPECT_EQ(Worlds().CurFactoryInfo()->mHeros.size(), 1U);
  EXPECT_FALSE(Logs().Contains("Init Fac Data"));
}

TEST_F(FactoryDataMgrTest, StoredWorldNumberOutOfRangeIsClampedAndStartsWorldOne) {
  // An empty store apart from a bad world number. World 1 must still be started, so the presence
  // of that key cannot be what marks a later launch.
  Store().DeleteAll();
  LocalSave::SetInt("FacMgr_CurFacID", -4);
  RelaunchEconomy();
  EXPECT_EQ(Worlds().CurFacID(), 1);
  EXPECT_EQ(LocalSave::GetInt("FacMgr_CurFacID", 0), 1);
  EXPECT_TRUE(Worlds().CurFactoryInfo()->IsUnlock());
  EXPECT_EQ(Worlds().CurFactoryInfo()->mHeros.size(), 1U);
}

TEST_F(FactoryDataMgrTest, AdvertRunnerComesAtTheHighestLevel) {
  FactoryInfo& w1 = *Worlds().CurFactoryInfo();
  w1.SummonHero(3);
  EventManager::Broadcast(UIEventSummonHeroByAD{});
  ASSERT_EQ(w1.mHeros.size(), 3U);
  // The advert follows the best runner owned: level 3 beside a level 1. It counts as a summon,
  // taking the counter from 1 to 2, while the direct SummonHero(3) did not.
  EXPECT_EQ(w1.mHeros.back()->mLevel(), 3);
  EXPECT_EQ(w1.mKeySummonLV->Val(), 2);
  EXPECT_EQ(FactoryMgr::CurMaxHeroLevel(), 3);
  const auto hero = RefHero::GetByKeys(1, 3);
  ASSERT_TRUE(hero.has_value());
  EXPECT_NE(FactoryMgr::CurMaxHeroShowPrefab().find("ShowHero/" + hero->ShowPrefab), std::string::npos);

  // In a locked world the advert gives nothing.
  Worlds().NextFactor(true);
  EventManager::Broadcast(UIEventSummonHeroByAD{});
  EXPECT_TRUE(Worlds().CurFactoryInfo()->mHeros.empty());
}

TEST_F(FactoryDataMgrTest, DebugUnlockIsFreeAndKeepsTheWorld) {
  SetCoins(5);
  EXPECT_TRUE(Worlds().DebugTryUnlockByGlobal(4));
  EXPECT_TRUE(Worlds().FactoryOfID(4)->IsUnlock());
  EXPECT_EQ(Coins().mCoin(), 5);
  EXPECT_EQ(Worlds().CurFacID(), 1);
  EXPECT_TRUE(mTips.empty());
}

TEST_F(FactoryDataMgrTest, FacadeIsNeutralWithoutProvidersAndForgetsADestroyedOne) {
  EXPECT_GT(FactoryMgr::IncomeBasePerSec(), 0);
  // Boot registered this manager, so destruction has to withdraw it, or the facade would call
  // through a dangling pointer. Afterwards the world number falls back to 1, because worlds count
  // from 1, and the other answers are zero, false or empty.
  FactoryDataMgr::DestroyInstance();
  EXPECT_EQ(FactoryMgr::IncomeBasePerSec(), 0);
  EXPECT_EQ(FactoryMgr::CurFacID(), 1);
  EXPECT_FALSE(FactoryMgr::mCanUnlock());
  EXPECT_FALSE(FactoryMgr::UnlockCurWorld());
  EXPECT_EQ(FactoryMgr::CurMaxHeroLevel(), 0);
  EXPECT_EQ(FactoryMgr::CurMaxHeroShowPrefab(), "");
}

}  // namespace
}  // namespace pinloop
