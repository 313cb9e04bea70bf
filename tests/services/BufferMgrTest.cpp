/*
 * Drives the buff manager through simulated time and checks what it reports, announces and saves.
 * Profit buffs end at a stored clock second, so tests move them with Clock().Advance and they
 * outlast a relaunch; the boost and auto-collect run down over frames and are lost. A fixture
 * boots the manager, records its open, close and pulse events in lists, and steps frames. Queries
 * follow the clock at once, while close events need frames to run, so tests often check the two
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/MemoryPrefStore.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "framework/Observer.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/BufferMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

// Quarter-second frames add up exactly in float, so durations land on a frame.
constexpr double kFrame = 0.25;
// Must stay the inverse of kFrame (4 * 0.25 = 1), or RunSeconds would cover the wrong time.
constexpr int kFramesPerSecond = 4;

class CountingObserver : public Observer {
 public:
  int count = 0;
  void ReCompute() override { ++count; }
};

class BufferMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Boot();
  }

  // Listeners are added after Create, so an event sent during creation is not recorded. Each call
  // adds a new set, so call it again only after Relaunch.
  void Boot() {
    mgr = BufferMgr::Create();
    EventManager::AddListener<LGEventProfitOpen>([this](const LGEventProfitOpen& e) { profitEvents.push_back(e.mIsOpen); });
    EventManager::AddListener<LGEventSpeedBoostOpen>(
        [this](const LGEventSpeedBoostOpen& e) { boostEvents.push_back(e.mIsOpen); });
    EventManager::AddListener<LGEventAutoCollectOpen>(
        [this](const LGEventAutoCollectOpen& e) { collectEvents.push_back(e.mIsOpen); });
    EventManager::AddListener<LGEventAutoCollectTrigger>([this](const LGEventAutoCollectTrigger&) { ++triggers; });
  }

  // The records are emptied between the two steps, so later checks see only events of the new run.
  // Boot also replaces mgr, and pointers taken from the old manager must not be used afterwards.
  void RelaunchAndBoot() {
    Relaunch();
    profitEvents.clear();
    boostEvents.clear();
    collectEvents.clear();
    triggers = 0;
    Boot();
  }

  // Frames of the main loop: the engine, then the manager's update.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Get().Tick(kFrame);
      mgr->LogicUpdate();
    }
  }
  // The cast drops any part of a frame: 179.75 seconds gives 719 frames.
  void RunSeconds(double secs) { Run(static_cast<int>(secs * kFramesPerSecond)); }

  static std::int64_t Now() { return Util::CurrentSeconds(); }

  BufferMgr* mgr = nullptr;
  // One entry per event, true for open and false for close. Both profit buffs write to the same
  // list, without their type.
  std::vector<bool> profitEvents;
  std::vector<bool> boostEvents;
  std::vector<bool> collectEvents;
  int triggers = 0;
};

TEST_F(BufferMgrTest, InitCreatesBothBuffsWithTheirKeysAndTheDefaultDurations) {
  EXPECT_TRUE(BufferMgr::IsEnabled);
  EXPECT_EQ(mgr->mBuffs.size(), 2U);
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).mEndTime->Key(), "Buff_Profit_2_EndTime");
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_5).mIsForever->Key(), "Buff_Profit_5_IsForever");
  EXPECT_FLOAT_EQ(mgr->GetBoostTime(), 60);
  EXPECT_FLOAT_EQ(mgr->GetAutoCollectTime(), 60);
  EXPECT_FLOAT_EQ(mgr->mRealMaxProfitSecs(), 60);
  EXPECT_FLOAT_EQ(mgr->QueryProfitMulti(), 1);
  EXPECT_FLOAT_EQ(mgr->GetBoostSpeedMul(), 1);
}

TEST_F(BufferMgrTest, OpeningARunningBuffExtendsItFromItsEnd) {
  const std::int64_t start = Now();
  mgr->OpenProfitBuff(60);
  Clock().Advance(10);
  mgr->OpenProfitBuff(60);
  // The second 60 seconds are added to the old end, start + 60. Counting from the moment of the
  // call would give start + 70.
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).EndTime(), start + 120);
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).LeftTime(), 110);
  EXPECT_EQ(profitEvents, (std::vector<bool>{true, true}));
}

TEST_F(BufferMgrTest, OpeningAnExpiredBuffCountsFromNow) {
  mgr->OpenProfitBuff(60);
  Clock().Advance(500);
  mgr->OpenProfitBuff(60);
  // Adding to the old end would give start + 120, already past at start + 500.
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).EndTime(), Now() + 60);
}

TEST_F(BufferMgrTest, ProfitMultipliersMultiply) {
  struct Case {
    bool two;
    bool five;
    float multi;
  };
  for (const Case c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 5}, Case{true, true, 10}}) {
    // Profit buffs outlive a relaunch, so each case needs an empty store. Otherwise Profit_2 from
    // the second case would still run in the third and give 10 instead of 5.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
    RelaunchAndBoot();
    if (c.two) mgr->OpenProfitBuffOfType(BuffType::Profit_2, 30);
    if (c.five) mgr->OpenProfitBuffOfType(BuffType::Profit_5, 30);
    EXPECT_FLOAT_EQ(mgr->QueryProfitMulti(), c.multi) << c.two << c.five;
    // Without a type the query answers for Profit_2 alone, so it is false when only Profit_5 runs.
    EXPECT_EQ(mgr->ProfitOpen(), c.two);
    EXPECT_EQ(mgr->ProfitOpenOfType(BuffType::Profit_5), c.five);
  }
}

TEST_F(BufferMgrTest, EffectEndsExactlyAtTheEndSecond) {
  mgr->OpenProfitBuff(60);
  Clock().Advance(59);
  EXPECT_TRUE(mgr->ProfitOpen());
  EXPECT_FLOAT_EQ(mgr->QueryProfitMultiTime(), 1);
  // No frame runs here: the buff stops counting by the clock alone, before any close event.
  Clock().Advance(1);
  EXPECT_FALSE(mgr->ProfitOpen());
  EXPECT_FLOAT_EQ(mgr->QueryProfitMultiTime(), 0);
  EXPECT_FLOAT_EQ(mgr->QueryProfitMulti(), 1);
}

TEST_F(BufferMgrTest, PermanentBuffHasInfiniteTimeAndIsNeverCountedDown) {
  mgr->OpenProfitBuff(60);
  mgr->OpenProfitBuffForever();
  EXPECT_EQ(profitEvents, (std::vector<bool>{true, true}));
  const float left = mgr->QueryProfitMultiTime();
  EXPECT_TRUE(std::isinf(left) && left > 0);
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).LeftTime(), std::numeric_limits<std::int64_t>::max());

  // This goes far past the 60 second end set by the first call, which must no longer close the
  // buff.
  Clock().Advance(3600);
  RunSeconds(3);
  EXPECT_EQ(profitEvents.size(), 2U);
  EXPECT_TRUE(mgr->ProfitOpen());

  RelaunchAndBoot();
  EXPECT_TRUE(mgr->ProfitOpen());
  EXPECT_FLOAT_EQ(mgr->QueryProfitMulti(), 2);
}

TEST_F(BufferMgrTest, DefaultDurationComesFromTheDataManager) {
  // A negative duration asks for the default. It is read at each call, so the change to 30 below
  // works without a new manager.
  mgr->OpenProfitBuff(-1);
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).LeftTime(), 60);
  DataMgr::Instance()->MaxProfitSecs = 30;
  mgr->OpenProfitBuffOfType(BuffType::Profit_5, -1);
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_5).LeftTime(), 30);
  EXPECT_FLOAT_EQ(mgr->mRealMaxProfitSecs(), 30);
}

TEST_F(BufferMgrTest, ExpiryIsFoundAtTheNextSecondTickOnceAndClearsTheEndTime) {
  CountingObserver observer;
  mgr->mProfitSubject.Register(&observer);
  mgr->OpenProfitBuff(60);
  EXPECT_EQ(observer.count, 1);

  Clock().Advance(61);
  // Three frames make 0.75 seconds, short of the once-a-second check; the fourth completes the
  // second and finds the expiry.
  Run(kFramesPerSecond - 1);
  EXPECT_EQ(profitEvents, (std::vector<bool>{true}));
  Run(1);
  EXPECT_EQ(profitEvents, (std::vector<bool>{true, false}));
  EXPECT_EQ(observer.count, 2);
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).EndTime(), 0);
  EXPECT_TRUE(Logs().Contains("OnProcessBuff mBuffType Profit_2 EndTime"));
  EXPECT_TRUE(Logs().Contains("Timeout"));

  RunSeconds(5);
  EXPECT_EQ(profitEvents.size(), 2U);
  // The observer is a local registered by address, so it must be removed before it goes out of
  // scope.
  mgr->mProfitSubject.UnRegister(&observer);
}

TEST_F(BufferMgrTest, RunningBuffIsNotClosedByItsTicks) {
  mgr->OpenProfitBuff(60);
  RunSeconds(10);
  EXPECT_EQ(profitEvents, (std::vector<bool>{true}));
  EXPECT_TRUE(mgr->ProfitOpen());
}

TEST_F(BufferMgrTest, ProfitBuffSurvivesARestartButBoostAndAutoCollectDoNot) {
  mgr->OpenProfitBuff(120);
  mgr->OpenBoost();
  mgr->OpenAutoCollect();
  Clock().Advance(30);

  RelaunchAndBoot();
  EXPECT_TRUE(mgr->ProfitOpen());
  // The saved end does not move while the game is closed: 120 - 30 leaves 90.
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_2).LeftTime(), 90);
  EXPECT_FALSE(mgr->BoostOpen());
  EXPECT_FALSE(mgr->AutoCollectOpen());
  EXPECT_FLOAT_EQ(mgr->GetBoostSpeedMul(), 1);
}

TEST_F(BufferMgrTest, BuffThatEndedWhileClosedIsAnnouncedOnceAfterStartUp) {
  mgr->OpenProfitBuffOfType(BuffType::Profit_5, 60);
  Clock().Advance(3600);

  RelaunchAndBoot();
  EXPECT_FALSE(mgr->ProfitOpenOfType(BuffType::Profit_5));
  RunSeconds(3);
  EXPECT_EQ(profitEvents, (std::vector<bool>{false}));
  EXPECT_EQ(mgr->BuffOfType(BuffType::Profit_5).EndTime(), 0);
}

TEST_F(BufferMgrTest, ReopeningTheBoostRestartsItsFullDuration) {
  mgr->OpenBoost();
  RunSeconds(55);
  EXPECT_FLOAT_EQ(mgr->GetBoostTime(), 5);
  mgr->OpenBoost();
  // Unlike a profit buff, the boost does not add up: with 5 seconds left it returns to 60, not 65.
  EXPECT_FLOAT_EQ(mgr->GetBoostTime(), 60);

  Run(60 * kFramesPerSecond - 1);
  EXPECT_FLOAT_EQ(mgr->GetBoostSpeedMul(), 2);
  EXPECT_EQ(boostEvents, (std::vector<bool>{true, true}));
  Run(1);
  EXPECT_FLOAT_EQ(mgr->GetBoostSpeedMul(), 1);
  EXPECT_FALSE(mgr->BoostOpen());
  EXPECT_EQ(boostEvents, (std::vector<bool>{true, true, false}));
  RunSeconds(5);
  EXPECT_EQ(boostEvents.size(), 3U);
}

TEST_F(BufferMgrTest, ExtensionsLengthenBoostAndAutoCollect) {
  mgr->ResetMaxBoostTimeByAdd(120);
  mgr->ResetMaxAutoCollectTimeByAdd(120);
  mgr->OpenBoost();
  mgr->OpenAutoCollect();
  // The limit is 60 + 120 = 180 seconds, so this stops one frame short of it.
  RunSeconds(179.75);
  EXPECT_TRUE(mgr->BoostOpen());
  EXPECT_TRUE(mgr->AutoCollectOpen());
  Run(1);
  EXPECT_FALSE(mgr->BoostOpen());
  EXPECT_FALSE(mgr->AutoCollectOpen());

  // A new extension replaces the old one.
  mgr->ResetMaxBoostTimeByAdd(0);
  mgr->OpenBoost();
  EXPECT_FLOAT_EQ(mgr->GetBoostTime(), 60);
}

TEST_F(BufferMgrTest, AutoCollectPulsesAtItsIntervalIncludingTheClosingFrame) {
  mgr->OpenAutoCollect();
  EXPECT_EQ(collectEvents, (std::vector<bool>{true}));
  RunSeconds(60);
  EXPECT_EQ(collectEvents, (std::vector<bool>{true, false}));
  // One pulse every 0.5 s; the last falls in the frame that closes it.
  EXPECT_EQ(triggers, 120);
  RunSeconds(5);
  EXPECT_EQ(triggers, 120);
}

TEST_F(BufferMgrTest, PulseTimerResumesWhereItStoppedWhenReopened) {
  mgr->ResetMaxAutoCollectTimeByAdd(-59.75F);  // a quarter-second auto-collect
  mgr->OpenAutoCollect();
  // The only open frame puts 0.25 seconds on the pulse timer, half of the 0.5 interval.
  Run(1);
  EXPECT_FALSE(mgr->AutoCollectOpen());
  EXPECT_EQ(triggers, 0);
  // If closed frames counted, this further second would bring a pulse.
  Run(4);
  EXPECT_EQ(triggers, 0);
  mgr->OpenAutoCollect();
  // The kept 0.25 plus this frame's 0.25 reaches 0.5. A timer reset on opening would give no
  // pulse.
  Run(1);
  EXPECT_EQ(triggers, 1);
}

TEST_F(BufferMgrTest, PulseIntervalIsReadFromTheDataManagerAtInit) {
  DataMgr::Instance()->IntervalOfAutoCollectSecs = 1.0F;
  // The manager from SetUp has already read the old interval. Calling Create rather than Boot
  // keeps a single set of listeners, so pulses are not counted twice.
  mgr = BufferMgr::Create();
  mgr->OpenAutoCollect();
  RunSeconds(10);
  EXPECT_EQ(triggers, 10);
}

}  // namespace
}  // namespace pinloop
