/*
 * Checks what ReportMgr records during the first hour of play and what it loads again after a
 * restart. A play-time event adds one sample to the coin and income histories; a report event
 * appends the current play second to a list kept for its type. Both stop once the total reaches
 * 3600 seconds. The tests write the total and broadcast the events themselves, so no frames are
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"
#include "persist/ListCfgKeys.h"
#include "services/PlayTimeMgr.h"
#include "services/ReportMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class ReportMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Boot();
  }
  void Boot() {
    DataMgr::Instance()->Init("");
    report = ReportMgr::Create();
    PlayTimeMgr::Create();
    CoinMgr::Create();
  }
  // One play-time step arrives with the total play seconds at `secs`.
  static void PlayedUntil(double secs) {
    // Written before the broadcast, so the event and PlayTimeMgr agree on the seconds. Report
    // events carry just a type, and need this total for their time.
    PlayTimeMgr::Instance()->mKeyPlaySecs->Val(secs);
    EventManager::Broadcast(LGPlayTimeChange(secs, PlayTimeMgr::BroadcastInterval));
  }
  static void Report(const char* type) { EventManager::Broadcast(LGEventReportEvent(type)); }

  ReportMgr* report = nullptr;
};

TEST_F(ReportMgrTest, SamplesAndActionsAreRecordedDuringTheFirstHourOnly) {
  CoinMgr::Instance()->AddCoin(1234.5);  // lifetime total, rounded half to even
  PlayedUntil(10);
  Report(ReportMgr::ReportType_AddHero);
  PlayedUntil(3599.5);
  Report(ReportMgr::ReportType_AddHero);
  PlayedUntil(3600);  // the window is over
  Report(ReportMgr::ReportType_AddHero);
  Report(ReportMgr::ReportType_MergeHero);
  PlayedUntil(4000);

  // Two samples, from seconds 10 and 3599.5; the play-time events at 3600 and 4000 come too late.
  EXPECT_EQ(report->mHistoryCoins->Val(), (std::vector<double>{1234, 1234}));
  EXPECT_EQ(report->mHistoryIncomes->Val(), (std::vector<double>{0, 0}));
  ASSERT_TRUE(report->mReportEvents.contains("AddHero"));
  // Seconds are cut off, not rounded: 3599.5 is kept as 3599.
  EXPECT_EQ(report->mReportEvents.at("AddHero")->mDatas->Val(), (std::vector<std::int32_t>{10, 3599}));
  // A type first reported after the hour gets neither a list nor an entry among the stored keys.
  EXPECT_FALSE(report->mReportEvents.contains("MergeHero"));
  EXPECT_EQ(report->mReportEventKeys->Val(), std::vector<std::string>{"AddHero"});
  EXPECT_FALSE(report->IsEnableRecord());
}

TEST_F(ReportMgrTest, RecordsSurviveARestartUnderTheirKeys) {
  PlayedUntil(20);
  Report("UnlockFloor");
  Report("UpgradeIncome");
  Report("UnlockFloor");
  Relaunch();
  Boot();
  // The stored key list tells the new run which types to load. Three reports make two types, and
  // the repeated second 20 is kept twice.
  ASSERT_EQ(report->mReportEvents.size(), 2U);
  EXPECT_EQ(report->mReportEvents.at("UnlockFloor")->mDatas->Val(), (std::vector<std::int32_t>{20, 20}));
  // Stored records are found by these names, so changing one would leave existing data unread.
  EXPECT_EQ(report->mReportEvents.at("UnlockFloor")->mDatas->Key(), "ReportMgr_Dynamic_UnlockFloor");
  EXPECT_EQ(report->mReportEventKeys->Key(), "ReportMgr_ReportKeys");
  EXPECT_EQ(report->mHistoryCoins->Key(), "ReportMgr_HistoryCoins");
  EXPECT_EQ(report->mHistoryIncomes->Key(), "ReportMgr_HistoryIncomes");
  EXPECT_EQ(report->mHistoryCoins->Val(), std::vector<double>{0});
}

TEST_F(ReportMgrTest, AnEmptyStoredKeyListLoadsNoReports) {
  // A stored empty list has to load as zero types, not as one type with an empty name.
  report->mReportEventKeys->Val({});
  Relaunch();
  Boot();
  EXPECT_TRUE(report->mReportEvents.empty());
  Report("AddHero");
  EXPECT_EQ(report->mReportEventKeys->Val(), std::vector<std::string>{"AddHero"});
}

TEST_F(ReportMgrTest, DebugHistoryLogsBothCurves) {
  CoinMgr::Instance()->AddCoin(5);
  PlayedUntil(10);
  CoinMgr::Instance()->AddCoin(7);
  PlayedUntil(20);
  report->DebugHistory();
  // The coin curve holds the running total at each sample: 5, then 5 + 7 = 12.
  EXPECT_TRUE(Logs().Contains("5,12"));
  EXPECT_TRUE(Logs().Contains("0,0"));
}

}  // namespace
}  // namespace pinloop
