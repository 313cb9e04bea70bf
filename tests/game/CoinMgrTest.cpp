/*
 * Checks the coin balance kept by CoinMgr: what AddCoin does to the balance and the running total,
 * which events it sends, and what ends up in the store. Changes go through AddCoin, while the
 * coarse event is sent from LogicUpdate as time passes. Several cases relaunch on the same store
 * and create the manager again, to show that the stored text loads back as the expected number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "game/economy/CheckResult.h"
#include "game/economy/CoinMgr.h"
#include "persist/LocalSave.h"
#include "EconomyFixture.h"

namespace pinloop {
namespace {

class CoinMgrTest : public test::EconomyTest {
 protected:
  // Replaces the fixture's start-up: no tables are loaded and no frames pass, so tests begin with
  // only the coin manager.
  void Boot() override { CoinMgr::Create(); }
  // The fallback text tells a key that was never written from one that holds a value.
  std::string Stored(const std::string& key) { return Store().GetString(key, "<absent>"); }
};

TEST_F(CoinMgrTest, EarningRaisesBalanceAndTotalPayingOnlyTheBalance) {
  auto& fine = Record<LGCoinChange>();
  Coins().AddCoin(50);
  Coins().AddCoin(-20);
  Coins().AddCoin(0);
  EXPECT_EQ(Coins().mCoin(), 30);
  // The total adds up gains only: +50, -20 and 0 leave a balance of 30 but a total of 50.
  EXPECT_EQ(Coins().mCoinBean().mTotalCoin(), 50);
  ASSERT_EQ(fine.size(), 3U);
  EXPECT_EQ(fine[1].mOldVal, 50);
  EXPECT_EQ(fine[1].mNewVal, 30);
  EXPECT_EQ(fine[1].mChangeVal, -20);
  EXPECT_EQ(fine[2].mChangeVal, 0);
  EXPECT_EQ(fine[2].mNewVal, 30);
  EXPECT_EQ(Stored("Global_Coin"), "30");
  EXPECT_EQ(Stored("Global_Coin_Total"), "50");
}

TEST_F(CoinMgrTest, CoarseChangeAtMostOncePerWindowAndOnlyAfterAChange) {
  auto& coarse = Record<LGCoinOptChange>();
  // A zero change still arms the coarse notification.
  Coins().AddCoin(0);
  for (int i = 0; i < 5; ++i) {
    Coins().AddCoin(1);
    Frames(1, 0.03);
    Coins().LogicUpdate();
  }
  EXPECT_TRUE(coarse.empty());  // 0.15 s so far
  Frames(3, 0.03);
  // Eight frames make 0.24 s, so the window closes somewhere after 0.15 s. Three updates at the
  // same moment must still send a single event.
  for (int i = 0; i < 3; ++i) Coins().LogicUpdate();
  EXPECT_EQ(coarse.size(), 1U);
  // A window without changes stays quiet.
  for (int i = 0; i < 20; ++i) {
    Frames(1, 0.05);
    Coins().LogicUpdate();
  }
  EXPECT_EQ(coarse.size(), 1U);
}

TEST_F(CoinMgrTest, ReplacedBalanceKeyKeepsTheTotalUnderTheGlobalKey) {
  Coins().ReplaceGlobalCoin(std::make_unique<DoubleCfgKey>("Coin", 0));
  Coins().AddCoin(7);
  Relaunch();
  CoinMgr::Create();
  // The replacement key is not remembered across a relaunch, so it must be set again before coins
  // are added. The 7 is then read from "Coin", and 7 + 5 gives 12.
  Coins().ReplaceGlobalCoin(std::make_unique<DoubleCfgKey>("Coin", 0));
  Coins().AddCoin(5);
  EXPECT_EQ(Coins().mCoin(), 12);
  EXPECT_EQ(Stored("Coin"), "12");
  EXPECT_EQ(Stored("Global_Coin"), "<absent>");
  EXPECT_EQ(Stored("Global_Coin_Total"), "12");
}

TEST_F(CoinMgrTest, NonFiniteAmountsNeverReachTheStoredBalance) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double max = std::numeric_limits<double>::max();
  struct Case {
    const char* name;
    double start;
    double add;
    double balance;
  };
  const Case cases[] = {
      {"infinity", 10, inf, CoinBean::kMaxCoin},
      {"minus infinity", 10, -inf, -CoinBean::kMaxCoin},
      {"not a number", 10, nan, 10},
      {"finite overflow", CoinBean::kMaxCoin, max, CoinBean::kMaxCoin},
      {"above the storable range", 0, max, CoinBean::kMaxCoin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    // Emptied after the relaunch and before Create, so that each case loads an empty store and not
    // the last case's balance.
    engine::Prefs::Current().DeleteAll();
    CoinMgr::Create();
    Coins().AddCoin(c.start);
    // Drops whatever the starting amount logged, so the single warning counted below belongs to
    // c.add.
    Logs().Clear();
    Coins().AddCoin(c.add);
    EXPECT_EQ(Coins().mCoin(), c.balance);
    EXPECT_TRUE(std::isfinite(Coins().mCoinBean().mTotalCoin()));
    EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Warning), 1);
    // The stored text must read back as the same finite number.
    Relaunch();
    CoinMgr::Create();
    EXPECT_EQ(Coins().mCoin(), c.balance);
  }
}

TEST_F(CoinMgrTest, DamagedStoredBalanceIsMendedWhenLoaded) {
  Store().SetString("Global_Coin", "inf");
  Store().SetString("Global_Coin_Total", "nan");
  Relaunch();
  CoinMgr::Create();
  // An infinite balance is cut to the largest allowed value, while a total that is not a number
  // becomes 0; each repair logs one warning.
  EXPECT_EQ(Coins().mCoin(), CoinBean::kMaxCoin);
  EXPECT_EQ(Coins().mCoinBean().mTotalCoin(), 0);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Warning), 2);
}

TEST(CheckResultTest, TextFormAndBuilders) {
  EXPECT_EQ(CheckResult::DefaultSuccess.ToString(), "mSuccess:True,mCheckStatus:Success");
  EXPECT_EQ(CheckResult::BuildFail(CheckStatus::Fail_DiamondNotEnough).ToString(),
            "mSuccess:False,mCheckStatus:Fail_DiamondNotEnough");
  const CheckResult merge = CheckResult::BuildSuccess(3);
  EXPECT_TRUE(merge.mSuccess);
  // any_cast needs the exact stored type: the literal 3 is kept as an int, and asking for another
  // number type would throw.
  EXPECT_EQ(std::any_cast<int>(merge.mData), 3);
  EXPECT_FALSE(CheckResult::DefaultFail.mData.has_value());
}

}  // namespace
}  // namespace pinloop
