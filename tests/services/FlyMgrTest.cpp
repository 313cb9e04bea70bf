/*
 * Drives FlyMgr through its rules for flying rewards: when a flight starts, which rewards may be
 * offered, and how long the button of a parked offer stays open. The fixture sets up data, buffs
 * and the fly manager in that order, then counts flight events and records button events as pairs
 * of type and open flag. Time moves when a test calls Run, which ticks the engine and then the
 * manager, so limits such as 59.75 against 60 seconds can be checked to the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/MemoryPrefStore.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "services/ServiceHooks.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using enum FlyRewardType;

class FlyMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    DataMgr::Instance()->Init("");
    BufferMgr::Create();
    fly = FlyMgr::Create();
    EventManager::AddListener<LGEventShowFlyReward>([this](const LGEventShowFlyReward&) { ++flights; });
    EventManager::AddListener<LGEventShowFlyBtn>(
        [this](const LGEventShowFlyBtn& e) { buttons.emplace_back(e.mFlyRewardType, e.mIsOpen); });
  }

  // Quarter-second frames add up exactly in float.
  void Run(double secs) {
    // The cast drops any remainder, so secs should be a multiple of 0.25: Run(59.75) gives 239
    // frames.
    const int frames = static_cast<int>(secs * 4);
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Get().Tick(0.25);
      fly->LogicUpdate();
    }
  }
  FlyBtnLogic& Button(FlyRewardType type) { return *fly->GetFlyBtnLogic(type); }

  FlyMgr* fly = nullptr;
  int flights = 0;
  std::vector<std::pair<FlyRewardType, bool>> buttons;
};

TEST_F(FlyMgrTest, OneButtonLogicPerRewardTypeInValueOrder) {
  ASSERT_EQ(fly->mFlyBtnLogics.size(), 5U);
  // A logic's index in the list has to equal the numeric value of its reward type, 0 to 4.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int>(fly->mFlyBtnLogics[i].mFlyRewardType), i);
  EXPECT_TRUE(FlyMgr::IsEnabled);
}

TEST_F(FlyMgrTest, NoNewFlightWhileOneIsShownTheNextComesAMinuteAfterItLeft) {
  Run(59.75);
  EXPECT_EQ(flights, 0);
  // Frame 240 reaches 60 seconds and the flight starts on that very frame.
  Run(0.25);
  EXPECT_EQ(flights, 1);
  EXPECT_TRUE(fly->IsShowFly);
  Run(200);  // the plane is still on screen
  EXPECT_EQ(flights, 1);
  // Nothing in this fixture ends a flight, so the flag is cleared by hand. The next minute counts
  // from here: the 200 seconds spent on screen do not shorten it.
  fly->IsShowFly = false;  // it left
  Run(59.75);
  EXPECT_EQ(flights, 1);
  Run(0.25);
  EXPECT_EQ(flights, 2);
}

TEST_F(FlyMgrTest, RunningBonusesAreNotOfferedAgain) {
  struct Case {
    bool boost;
    bool profit;
    bool canAddHero;
    std::vector<FlyRewardType> offered;
  };
  // Coin appears in each row because none of the three conditions rules it out. The lists are
  // compared as vectors, so the order of the candidates matters too.
  const Case cases[] = {
      {false, false, true, {AddHero, Boost, Coin, Profit}},
      {true, false, true, {AddHero, Coin, Profit}},
      {true, true, true, {AddHero, Coin}},
      {true, true, false, {Coin}},
      {false, false, false, {Boost, Coin, Profit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.boost << c.profit << c.canAddHero);
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());  // no buff left from the last case
    Relaunch();
    // The managers are created again for the new run, and fly has to be pointed at the new one
    // before it is used.
    DataMgr::Instance()->Init("");
    BufferMgr* buffs = BufferMgr::Create();
    fly = FlyMgr::Create();
    fly->mFuncCheckAddHero = [&c] { return c.canAddHero; };
    if (c.boost) buffs->OpenBoost();
    if (c.profit) buffs->OpenProfitBuff(-1);
    EXPECT_EQ(fly->FlyRewardCandidates(), c.offered);
    // The pick is uniform over the candidates: each one comes up.
    std::set<FlyRewardType> picked;
    // With four candidates and a uniform pick, the chance that a given one is missing after 200
    // draws is 0.75 to the power of 200, about 1e-25. Dereferencing the optional is fine here
    // since each row leaves at least one candidate.
    for (int i = 0; i < 200; ++i) picked.insert(*fly->ChooseFlyReward());
    EXPECT_EQ(picked, std::set<FlyRewardType>(c.offered.begin(), c.offered.end()));
  }
}

TEST_F(FlyMgrTest, NoCandidateMeansNoReward) {
  // Both configured types are ruled out, one by the check and one by the running boost. The result
  // is then an empty optional, which callers must test before reading.
  DataMgr::Instance()->FlyRewardTypes = {AddHero, Boost};
  fly->mFuncCheckAddHero = [] { return false; };
  BufferMgr::Instance()->OpenBoost();
  EXPECT_FALSE(fly->ChooseFlyReward().has_value());
}

TEST_F(FlyMgrTest, AddHeroButtonRefusedOrClosedAtOnceWhenNoRunnerCanBeAdded) {
  bool canAdd = false;
  // Captured by reference, so the test can change the answer while the button is open.
  fly->mFuncCheckAddHero = [&canAdd] { return canAdd; };
  EXPECT_FALSE(fly->IsFlyTypeEnable(AddHero));
  EXPECT_TRUE(fly->IsFlyTypeEnable(Coin));
  fly->OpenFlyBtn(AddHero);
  EXPECT_FALSE(Button(AddHero).IsShowFlyBtn);
  EXPECT_TRUE(buttons.empty());
  EXPECT_TRUE(Logs().Contains("FlyMgr IsFlyTypeEnable false AddHero"));

  canAdd = true;
  fly->OpenFlyBtn(AddHero);
  Run(1);
  EXPECT_TRUE(Button(AddHero).IsShowFlyBtn);
  canAdd = false;
  // A single frame closes the button although about 14 of its 15 seconds are left, so the closing
  // comes from the check and not from the timer.
  Run(0.25);
  EXPECT_FALSE(Button(AddHero).IsShowFlyBtn);
  EXPECT_EQ(buttons, (std::vector<std::pair<FlyRewardType, bool>>{{AddHero, true}, {AddHero, false}}));
}

TEST_F(FlyMgrTest, ADeclinedOfferStaysFifteenSecondsAndDecliningAgainDoesNotRestartIt) {
  fly->OpenFlyBtn(Boost);
  Run(10);
  EXPECT_FLOAT_EQ(Button(Boost).mFlyBtnLeftTime(), 5);
  // Opening an open button keeps the 5 seconds left and, as the event list below shows, sends no
  // second opening event.
  fly->OpenFlyBtn(Boost);
  EXPECT_FLOAT_EQ(Button(Boost).mFlyBtnLeftTime(), 5);
  Run(4.75);
  EXPECT_TRUE(Button(Boost).IsShowFlyBtn);
  // 10 + 4.75 + 0.25 makes 15 seconds: the button closes on this frame and its time left reads
  // zero.
  Run(0.25);
  EXPECT_FALSE(Button(Boost).IsShowFlyBtn);
  EXPECT_FLOAT_EQ(Button(Boost).mFlyBtnLeftTime(), 0);
  EXPECT_EQ(buttons, (std::vector<std::pair<FlyRewardType, bool>>{{Boost, true}, {Boost, false}}));
  // Without a check installed a runner is always offered.
  EXPECT_TRUE(fly->IsFlyTypeEnable(AddHero));
}

TEST_F(FlyMgrTest, ClaimingClosesTheParkedButton) {
  fly->OpenFlyBtn(Coin);
  // Takes effect within the call: no frame runs before the flag and the closing event are checked.
  fly->CloseFlyBtn(Coin);
  EXPECT_FALSE(Button(Coin).IsShowFlyBtn);
  EXPECT_EQ(buttons.back(), std::make_pair(Coin, false));
}

TEST_F(FlyMgrTest, DebugEntriesOpenTheRewardPopup) {
  std::vector<FlyRewardType> opened;
  ServiceHooks::Current().openFlyReward = [&opened](FlyRewardType type) { opened.push_back(type); };
  fly->DebugFlyAddHero();
  fly->DebugFlyCoin();
  EXPECT_EQ(opened, (std::vector<FlyRewardType>{AddHero, Coin}));
}

}  // namespace
}  // namespace pinloop
