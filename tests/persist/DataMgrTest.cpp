/*
 * Drives the data manager from outside and watches its effects in the store, events, log, haptics
 * and analytics. Settings reach the store as soon as they change, whereas flushing it is a
 * separate step set off by save events and a timer. Time moves only when a test ticks the engine
 * and then calls LogicUpdate, so durations are exact counts of steps. Relaunch stands for a new
 * process: the stored values stay, while the per-run state starts afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Localization.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

// Counts flushes, so a test can see when the data manager makes the store durable.
class CountingStore : public engine::MemoryPrefStore {
 public:
  int flushes = 0;
  bool Flush() override {
    ++flushes;
    return true;
  }
};

class DataMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    auto store = std::make_unique<CountingStore>();
    mStore = store.get();
    // Keys read the store when they are built, so the counting store has to be installed before
    // the manager is fetched and initialised.
    engine::Prefs::Install(std::move(store));
    mgr = DataMgr::Instance();
    mgr->Init("");
  }
  DataMgr* mgr = nullptr;
  CountingStore* mStore = nullptr;
};

TEST_F(DataMgrTest, ToggleTwiceRestoresTheSettingAndAnnouncesEachChange) {
  std::vector<std::string> changes;
  EventManager::AddListener<LGEventSettingChange>([&](const LGEventSettingChange& e) { changes.push_back(e.mSettingType); });
  // The starting value is read, not assumed, so the test holds for either default.
  const bool first = mgr->mMusic();
  mgr->ToggleMusic();
  EXPECT_NE(mgr->mMusic(), first);
  // The fallback 7 is neither 0 nor 1, so a key that was never written fails the check.
  EXPECT_EQ(engine::Prefs::Current().GetInt("Global_Music", 7), first ? 0 : 1);
  mgr->ToggleMusic();
  EXPECT_EQ(mgr->mMusic(), first);
  EXPECT_EQ(changes, (std::vector<std::string>{"Global_Music", "Global_Music"}));
}

TEST_F(DataMgrTest, LanguageSetterStoresAppliesAndAnnounces) {
  std::string announced;
  EventManager::AddListener<LGEventSettingChange>([&](const LGEventSettingChange& e) { announced = e.mSettingType; });
  mgr->mLaungue("简体中文");
  EXPECT_EQ(engine::Localization::CurrentLanguage(), "简体中文");
  EXPECT_EQ(engine::Prefs::Current().GetString("Global_Lauguage"), "简体中文");
  EXPECT_EQ(announced, "Global_Lauguage");

  announced.clear();
  mgr->mLaungue("Klingon");  // not offered: nothing changes
  EXPECT_EQ(mgr->mLaungue(), "简体中文");
  EXPECT_EQ(engine::Localization::CurrentLanguage(), "简体中文");
  EXPECT_TRUE(announced.empty());
}

TEST_F(DataMgrTest, GuideAdvancesOnlyFromItsCurrentLevel) {
  std::vector<int> levels;
  EventManager::AddListener<LGEventGuideLVChange>([&](const LGEventGuideLVChange& e) { levels.push_back(e.mGuideLevel); });
  mgr->TriggerGuide(1);
  // The first call moved the guide from level 1 to 2. This one still names level 1, no longer the
  // current level, so it changes nothing and sends no event.
  mgr->TriggerGuide(1);
  EXPECT_EQ(mgr->mGuideLevel(), 2);
  EXPECT_EQ(levels, (std::vector<int>{2}));
}

TEST_F(DataMgrTest, DiamondsHaveNoFloor) {
  int notices = 0;
  mgr->OnDiamondChange0.Add([&] { ++notices; });
  EventManager::AddListener<LGDiamondChange>([&](const LGDiamondChange&) { ++notices; });
  mgr->AddDiamond(3);
  mgr->AddDiamond(-5);
  EXPECT_EQ(mgr->mDiamond(), -2);
  // Each of the two changes is reported twice, once through OnDiamondChange0 and once as a
  // broadcast event, which makes four. The balance goes 0, 3, -2.
  EXPECT_EQ(notices, 4);
}

TEST_F(DataMgrTest, StatusChangesLogAndNotify) {
  std::vector<GameStatusData> seen;
  mgr->ActGameStatusChange.Add([&](const GameStatusData& d) { seen.push_back(d); });
  mgr->ChangeStatus(GameSubStatus::Ready);
  mgr->ChangeStatus(GameSubStatus::Ready);  // the current one: ignored
  EXPECT_TRUE(Logs().Contains("DataMgr ChangeStatus Idle=>Ready Idle=>Ready"));
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].OldStatus, GameMainStatus::Idle);
  EXPECT_EQ(seen[0].NewStatus, GameMainStatus::Ready);
  // The main status is derived from the sub status: Continue counts as Running, and EndFail as
  // End.
  mgr->ChangeStatus(GameSubStatus::Continue);
  EXPECT_EQ(mgr->mStatus(), GameMainStatus::Running);
  mgr->ChangeStatus(GameSubStatus::EndFail);
  EXPECT_EQ(mgr->mStatus(), GameMainStatus::End);
}

TEST_F(DataMgrTest, LongStatusHistoryKeepsOnlyTheLast) {
  // The last of the 21 changes has i = 20, which is even, so the run ends in Running with Pause
  // just before it.
  for (int i = 0; i < 21; ++i) mgr->ChangeStatus(i % 2 == 0 ? GameSubStatus::Running : GameSubStatus::Pause);
  EXPECT_EQ(mgr->mSubStatus(), GameSubStatus::Running);
  mgr->PopStatus();  // the stack held only the last entry
  // Had the history been kept, popping would give Pause. Ready was never entered here; it is what
  // an emptied stack falls back to.
  EXPECT_EQ(mgr->mSubStatus(), GameSubStatus::Ready);
  EXPECT_EQ(mgr->mStatus(), GameMainStatus::Ready);
}

TEST_F(DataMgrTest, PopFollowsTheNewTop) {
  mgr->ChangeStatus(GameSubStatus::Ready);
  mgr->ChangeStatus(GameSubStatus::Pause);
  mgr->PopStatus();
  EXPECT_EQ(mgr->mSubStatus(), GameSubStatus::Ready);
  EXPECT_EQ(mgr->mStatus(), GameMainStatus::Ready);
}

TEST_F(DataMgrTest, DynamicIdsRestartPerRunItemIdsContinue) {
  EXPECT_EQ(DataMgr::NewDynamicID(), 0);
  EXPECT_EQ(DataMgr::NewDynamicID(), 1);
  EXPECT_EQ(DataMgr::NewDynamicID(), 2);
  EXPECT_EQ(mgr->NewItemID(), 1);
  EXPECT_EQ(mgr->NewItemID(), 2);

  Relaunch();
  // The manager is fetched again because the pointer from SetUp belongs to the run before the
  // relaunch.
  DataMgr* again = DataMgr::Instance();
  again->Init("");
  // Dynamic ids are counted per process and start at 0 again. Item ids 1 and 2 were handed out
  // earlier and remembered in the store, so the next one is 3.
  EXPECT_EQ(DataMgr::NewDynamicID(), 0);
  EXPECT_EQ(again->NewItemID(), 3);
}

TEST_F(DataMgrTest, TouchSpeedRisesAfterATapAndSettlesBack) {
  std::vector<float> scales;
  mgr->mScaleSceneOutput = [&](float s) { scales.push_back(s); };
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock has to advance before LogicUpdate, which works from the elapsed time.
      engine::Engine::Get().Tick(1.0 / 60);
      mgr->LogicUpdate();
    }
  };
  step(30);
  EXPECT_FLOAT_EQ(mgr->mTouchSpeed, 1);
  EXPECT_FLOAT_EQ(scales.back(), 1);

  mgr->AddTouchAcc();
  // Ten frames, about 0.17 s, catch the speed while it is still raised and within its maximum. The
  // 120 frames that follow, two seconds, are enough for it to return to 1.
  step(10);
  EXPECT_GT(mgr->mTouchSpeed, 1);
  EXPECT_LE(mgr->mTouchSpeed, mgr->Touch_MaxSpeed);
  EXPECT_GT(scales.back(), 1);
  step(120);
  EXPECT_FLOAT_EQ(mgr->mTouchSpeed, 1);
}

TEST_F(DataMgrTest, SaveEventsAndTheMinuteTimerFlushTheStore) {
  EventManager::Broadcast(LGEventGameSave{});
  EventManager::Broadcast(LGEventFactoryUnlock(1));
  EventManager::Broadcast(LGEventFloorUnlock(1, 2));
  EventManager::Broadcast(LGEventFactoryUpLevel(1));
  // Each of the four broadcasts flushes once, at once, without waiting for an update.
  EXPECT_EQ(mStore->flushes, 4);
  // 610 steps of 0.1 s make 61 s, past the first minute but well short of the second. The timer
  // therefore adds exactly one flush to the four.
  for (int i = 0; i < 61 * 10; ++i) {
    engine::Engine::Get().Tick(0.1);
    mgr->LogicUpdate();
  }
  EXPECT_EQ(mStore->flushes, 5);
  EXPECT_TRUE(Logs().Contains("DataMgr SaveData"));
}

TEST_F(DataMgrTest, MilestonesArePaddedDesignEvents) {
  std::vector<std::string> names;
  engine::Analytics::AddSink([&](const engine::AnalyticsEvent& e) { names.push_back(e.name); });
  mgr->ReportFactoryUnlock(3);
  mgr->ReportFloorUnlock(3, 12);
  mgr->ReportFloorPrestigeUp(1, 2, 3);
  mgr->ReportFactoryUpLevel(12, 5);
  mgr->ReportAdRewardCount(12);
  mgr->ReportAdInterCount(10000);
  mgr->ReportAdTotalCount(42);
  // The first number is padded to four digits and those after it to three, joined by underscores.
  // Padding is a minimum width, so 10000 keeps all five digits.
  EXPECT_EQ(names, (std::vector<std::string>{"FactoryUnlock:0003", "FloorUnlock:0003_012", "PrestigeUp:0001_002_003",
                                             "FactoryUpLevel:0012_005", "AdRewardCount:0012", "AdInterCount:10000",
                                             "AdTotalCount:0042"}));
}

TEST_F(DataMgrTest, WipeDeletesTheStoreButNotLiveKeys) {
  mgr->ToggleSound();
  mgr->ClearData();
  EXPECT_FALSE(engine::Prefs::Current().HasKey("Global_Sound"));
  // The toggle had switched the sound off. The live key goes on answering false after the wipe and
  // does not return to its default.
  EXPECT_FALSE(mgr->mSound());
}

TEST_F(DataMgrTest, CharacterWidthsOfTheFloatingText) {
  EXPECT_FLOAT_EQ(mgr->GetSpace('.'), 1.0F);
  EXPECT_FLOAT_EQ(mgr->GetSpace('1'), 2.75F);
  EXPECT_FLOAT_EQ(mgr->GetSpace('m'), 3.0F);
  EXPECT_FLOAT_EQ(mgr->GetSpace('K'), 3.0F);
}

TEST_F(DataMgrTest, HapticsOnlyWithVibrationOn) {
  mgr->LightImpact();
  mgr->ToggleVibration();
  mgr->HeavyImpact();
  // Vibration is on by default, so the light impact plays. The heavy one comes after the toggle
  // and leaves no record.
  EXPECT_EQ(engine::Haptics::Played(), (std::vector<engine::HapticType>{engine::HapticType::LightImpact}));
}

}  // namespace
}  // namespace pinloop
