/*
 * Checks how OfflineMgr turns time away from the game into coins. Away pauses, moves the clock and
 * resumes; Play then runs frames so that the delayed payment can happen. The capped seconds times
 * the income per second times a share multiplier go to CoinMgr, and longer absences are also
 * offered through a window hook. The fixture registers an income that tests can change, and
 * records both the seconds offered and the seconds measured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "framework/Simulation.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/OfflineMgr.h"
#include "services/ServiceHooks.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

// Returns whatever the field holds at the moment of the call, so a test can change the rate
// between the return to the game and the payment.
class FixedIncome : public IModeIncome {
 public:
  double income = 10;
  double IncomeBasePerSec() override { return income; }
};

class OfflineMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    DataMgr::Instance()->Init("");
    CoinMgr::Create();
    // The address of a fixture member is handed over, so mIncome has to live as long as anything
    // may ask for the income.
    FactoryMgr::Instance().RegIncome(&mIncome);
    ServiceHooks::Current().openOfflineWindow = [this](long long secs) { mWindows.push_back(secs); };
    mgr = OfflineMgr::Create();
    mgr->OnOfflineSeconds.Add([this](std::int64_t secs) { mMeasured.push_back(secs); });
  }

  // The game keeps running for `secs` of game time, with the launcher's tick.
  void Play(double secs) {
    const int frames = static_cast<int>(secs * 4);
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Get().Tick(0.25);
      Simulation::Tick();
    }
  }
  // The pause writes the stamp and the resume measures from it, so the clock has to move between
  // the two calls. No frame runs in here, which is why nothing is paid until Play.
  void Away(double secs) {
    mgr->OnPause(true);
    Clock().Advance(secs);
    mgr->OnPause(false);
  }
  static double Coins() { return CoinMgr::Instance()->mCoin(); }
  // The share paid at once of `coins`, with the tuned float multiplier.
  static double Share(double coins) {
    // The float is widened instead of writing 0.1, because a float tenth and a double tenth differ
    // by more than EXPECT_DOUBLE_EQ allows.
    return coins * static_cast<double>(DataMgr::Instance()->OfflineRewardDefaultMulti);
  }

  FixedIncome mIncome;
  OfflineMgr* mgr = nullptr;
  std::vector<long long> mWindows;
  std::vector<std::int64_t> mMeasured;
};

TEST_F(OfflineMgrTest, FirstLaunchPaysNothingAndStampsWhenTheGameFirstGoesAway) {
  // A stamp of 0 means there is none yet. Resuming then measures no absence at all, instead of one
  // reaching back to the epoch, and leaves the stamp at 0.
  mgr->OnPause(false);
  Play(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(mWindows.empty());
  EXPECT_TRUE(mMeasured.empty());
  EXPECT_FALSE(Logs().Contains("passTime"));
  EXPECT_EQ(mgr->mKeyLastTimes->Val(), 0);

  mgr->OnPause(true);
  EXPECT_EQ(mgr->mKeyLastTimes->Val(), Util::CurrentSeconds());
  EXPECT_EQ(mgr->mKeyLastTimes->Key(), "Global_LastTime");
}

TEST_F(OfflineMgrTest, AbsencePaysTenPercentOfTheCappedSecondsAndOffersTheWindowAboveAMinute) {
  struct Case {
    double away;
    double income;                   // of the capped absence, at 10/s
    std::optional<long long> offer;  // seconds offered by the window
  };
  // The income column is the amount before the share is taken: 7200 seconds count as 300, which at
  // 10 per second gives 3000.
  const Case cases[] = {
      {30, 300, std::nullopt},
      {60, 600, std::nullopt},  // needs more than a minute
      {61, 610, 61},
      {2 * 3600, 3000, 300},  // capped to five minutes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    // Takes away what the previous row paid, so that each row sees its own payment alone.
    CoinMgr::Instance()->AddCoin(-Coins());
    mWindows.clear();
    Away(c.away);
    // The log carries the uncapped absence, 7200 for the last row, although 300 seconds are paid.
    EXPECT_TRUE(Logs().Contains("passTime " + std::to_string(static_cast<long long>(c.away))));
    // Paid one second of game time after the return, not before.
    Play(0.75);
    EXPECT_EQ(Coins(), 0);
    // Brings game time to 1.25 seconds after the return, past the one-second delay.
    Play(0.5);
    EXPECT_DOUBLE_EQ(Coins(), Share(c.income));
    if (c.offer) {
      EXPECT_EQ(mWindows, std::vector<long long>{*c.offer});
    } else {
      EXPECT_TRUE(mWindows.empty());
    }
  }
}

TEST_F(OfflineMgrTest, EachFocusCycleIsPaidForItsOwnAbsence) {
  Away(100);
  Play(30);  // play time between the two absences is not paid
  Away(200);
  Play(2);
  // Two payments are expected, the shares of 1000 and of 2000; the 30 seconds of play would have
  // added 300 to the base.
  EXPECT_DOUBLE_EQ(Coins(), Share(10 * 100) + Share(10 * 200));
  EXPECT_EQ(mWindows, (std::vector<long long>{100, 200}));
  EXPECT_EQ(mMeasured, (std::vector<std::int64_t>{100, 200}));
}

TEST_F(OfflineMgrTest, TheIncomeIsReadWhenThePaymentIsMade) {
  Away(100);
  // Changed after the return but before the delay is over: the base is 20 * 100 = 2000, where a
  // rate taken on return would give 1000.
  mIncome.income = 20;  // a profit buff still running on return, say
  Play(2);
  EXPECT_DOUBLE_EQ(Coins(), Share(20 * 100));
}

TEST_F(OfflineMgrTest, ClockMovedBackPaysNothingButRenewsTheStamp) {
  mgr->OnPause(true);
  Clock().Advance(-3600);
  mgr->OnPause(false);
  Play(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(mWindows.empty());
  // A negative absence is reported as 0 seconds and the listeners are still called, unlike on a
  // first launch, where they hear nothing.
  EXPECT_EQ(mMeasured, std::vector<std::int64_t>{0});
  EXPECT_EQ(mgr->mKeyLastTimes->Val(), Util::CurrentSeconds());

  // The next absence counts from the renewed stamp.
  Away(61);
  Play(2);
  EXPECT_DOUBLE_EQ(Coins(), Share(610));
  EXPECT_EQ(mWindows, std::vector<long long>{61});
}

TEST_F(OfflineMgrTest, NoIncomePaysNothingAndTheStampSurvivesARestart) {
  mIncome.income = 0;
  mgr->OnPause(true);
  const std::int64_t stamp = mgr->mKeyLastTimes->Val();
  Relaunch();
  DataMgr::Instance()->Init("");
  CoinMgr::Create();
  // The new manager has to find the stamp in the store; mgr belongs to the run before the relaunch
  // and is not used again.
  OfflineMgr* again = OfflineMgr::Create();
  EXPECT_EQ(again->mKeyLastTimes->Val(), stamp);
  Clock().Advance(120);
  again->OnPause(false);
  Play(2);
  EXPECT_EQ(Coins(), 0);
  // 120 seconds can be measured only from the stored stamp, since this manager was never paused.
  EXPECT_TRUE(Logs().Contains("passTime 120"));
}

}  // namespace
}  // namespace pinloop
