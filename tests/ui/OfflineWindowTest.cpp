/*
 * Drives the window that offers income for the time away, from opening through each way of
 * claiming or refusing it. The offer is income per second times seconds absent, fixed when the
 * window opens; the advert pays double, diamonds pay triple, and closing pays nothing. Income,
 * adverts and tips come from the popup fixture's fakes, so a test decides when, or whether, an
 * advert's reward arrives.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinMgr.h"
#include "persist/DataMgr.h"
#include "ui/OfflineArtWin.h"
#include "ui/OfflineWindow.h"
#include "ui/QvButton.h"

namespace pinloop::test {
namespace {

class OfflineWindowTest : public PopupTest {
 protected:
  // Runs half a second so the window can be tapped afterwards. The instance is returned even when
  // the offer was refused, so callers must look at hasOpen.
  OfflineWindow* OpenFor(long long seconds) {
    OfflineWindow::Open(seconds);
    Frames(30);
    return OfflineWindow::Instance();
  }
  static QvArt::OfflineArtWin& Art() { return *OfflineWindow::Instance()->mOfflineArtWin; }
};

TEST_F(OfflineWindowTest, OffersIncomeTimesAbsenceOnlyWhenItIsWorthSomething) {
  const struct {
    double income;
    long long seconds;
    bool opens;
    const char* shown;
  } cases[] = {
      {10, 61, true, "610"},  {10, 300, true, "3K"}, {0, 300, false, ""},
      {10, 0, false, ""},     {10, -40, false, ""},  // a clock moved back
  };
  // 10 x 61 shows in full as 610, while 10 x 300 = 3000 is shortened to 3K. No income, no time or
  // negative time must leave the window closed.
  for (const auto& c : cases) {
    mWorld->income = c.income;
    OfflineWindow* window = OpenFor(c.seconds);
    EXPECT_EQ(window->hasOpen, c.opens) << c.income << " x " << c.seconds;
    if (c.opens) {
      EXPECT_DOUBLE_EQ(window->reward, c.income * static_cast<double>(c.seconds));
      EXPECT_EQ(Art().txtCount->text, c.shown);
      EXPECT_EQ(Art().txtCost->text, "50");
      // The next case needs a closed window; otherwise hasOpen could still be true from this one.
      Tap("Win_OfflineWindow/bg/btnClose");
      Frames(30);
    }
  }
  EXPECT_DOUBLE_EQ(Coins(), 0) << "opening pays nothing";
}

TEST_F(OfflineWindowTest, DiamondClaimShowsOnlyWhenDiamondsAreEnabled) {
  OpenFor(100);
  EXPECT_FALSE(Art().btnDiamond->gameObject()->activeSelf());
  EXPECT_TRUE(Art().btnAD->gameObject()->activeInHierarchy());
}

TEST_F(OfflineWindowTest, EachClaimPaysItsMultipleOnce) {
  DataMgr::Instance()->mEnableDiamond = true;  // before the window is made
  // Every case offers 10 x 100 = 1000 coins. The diamond claim costs 50, so 80 leaves 30 and pays
  // 3000, whereas 49 is one short: nothing is taken and the window stays.
  const struct {
    const char* button;
    double diamonds;
    bool grant;
    double paid;  // multiple of the offer
    double diamondsLeft;
    bool stays;
    int interstitials;
    const char* tip;
  } cases[] = {
      {"btnAD", 0, true, 2, 0, false, 0, nullptr},
      {"btnAD", 0, false, 0, 0, true, 0, nullptr},  // the advert was not watched to the end
      {"btnDiamond", 80, false, 3, 30, false, 0, nullptr},
      {"btnDiamond", 49, false, 0, 49, true, 0, "Not much diamonds"},
      {"btnClose", 80, false, 0, 80, false, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.diamonds));
    // Balances carry over from the previous case, so coins are brought to zero and diamonds to the
    // case's start by adding the difference.
    CoinMgr::Instance()->AddCoin(-Coins());
    DataMgr& data = *DataMgr::Instance();
    data.AddDiamond(c.diamonds - data.mDiamond());
    mAds->rewards.clear();
    mAds->interstitials = 0;
    Tips().clear();
    // Listens from here to the end of the pass, so records of earlier cases are not counted.
    Seen<LGCoinFly> flying;
    OfflineWindow* window = OpenFor(100);
    ASSERT_TRUE(window->hasOpen);
    // The button depends on diamonds being enabled, not on the balance: it also shows with 0 or
    // 49.
    ASSERT_TRUE(Art().btnDiamond->gameObject()->activeSelf());
    Tap(std::string("Win_OfflineWindow/bg/") + c.button);
    if (std::string(c.button) == "btnAD") {
      ASSERT_EQ(mAds->rewards.size(), 1U);
      EXPECT_EQ(mAds->rewards[0].placement, "CommonAD_Offline");
      if (c.grant) mAds->Grant();
    }
    EXPECT_DOUBLE_EQ(Coins(), c.paid * 1000);
    EXPECT_DOUBLE_EQ(data.mDiamond(), c.diamondsLeft);
    EXPECT_EQ(window->hasOpen, c.stays);
    EXPECT_EQ(mAds->interstitials, c.interstitials);
    if (c.paid > 0) {
      ASSERT_EQ(flying.records.size(), 1U);
      EXPECT_EQ(flying.records[0].mCount, 20);
      EXPECT_EQ(flying.records[0].mCurrencyType, CurrencyType::Cash);
    } else {
      EXPECT_TRUE(flying.records.empty());
    }
    EXPECT_EQ(Tips(), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    // Unpaid claims leave the window up, and the next case must open with its own offer.
    if (window->hasOpen) WindowMgr::Instance().CloseWindow<OfflineWindow>();
    Frames(150);  // the tip goes
  }
}

TEST_F(OfflineWindowTest, LateAdvertRewardPaysItsOwnOfferAndLeavesLaterOpeningsAlone) {
  OfflineWindow* window = OpenFor(100);  // offers 1000
  Tap("Win_OfflineWindow/bg/btnAD");
  Tap("Win_OfflineWindow/bg/btnClose");  // the player gave up on it
  EXPECT_FALSE(window->hasOpen);
  Frames(30);
  // The reward arrives after the window has closed. It still pays 2 x 1000, and must not try to
  // close the window a second time.
  mAds->Grant();
  EXPECT_DOUBLE_EQ(Coins(), 2000);
  EXPECT_FALSE(window->hasOpen);
  EXPECT_FALSE(Logs().Contains("close win while not open"));

  // Reopened for another absence before the first advert paid.
  window = OpenFor(200);
  Tap("Win_OfflineWindow/bg/btnAD");
  WindowMgr::Instance().CloseWindow<OfflineWindow>();
  Frames(30);
  OpenFor(50);
  // Granted requests stay in the list, so the second advert is index 1. It pays twice its own 200
  // x 10 = 2000, not the 50 x 10 = 500 now on offer.
  mAds->Grant(1);
  EXPECT_DOUBLE_EQ(Coins(), 2000 + 4000);
  EXPECT_TRUE(window->hasOpen) << "the new offer stays";
  EXPECT_DOUBLE_EQ(window->reward, 500);
}

}  // namespace
}  // namespace pinloop::test
