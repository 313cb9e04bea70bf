/*
 * Boots the whole game under a simulated clock and checks offline earnings and the flying bonus
 * end to end. SetUp leaves a running game behind; the tests then move time or economy state by
 * hand and read the result from the logs, the singleton services and the windows. To measure an
 * absence, the clock must advance between losing and regaining focus, or between the relaunch and
 * the second boot.
 */
#include <gtest/gtest.h>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "services/AdTriggerMgr.h"
#include "services/FlyMgr.h"
#include "services/OfflineMgr.h"
#include "support/PinloopTest.h"
#include "ui/FlyRewardWindow.h"
#include "ui/OfflineWindow.h"

namespace pinloop {
namespace {

// Offline earnings and the flying bonus in the whole game.
class OfflineFlyGameTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Launch();
  }
  // Separate from SetUp so that a test can boot again after a quit. It returns void because
  // ASSERT_NE requires that.
  void Launch() {
    ASSERT_NE(BootGameUntilReady(), nullptr);
  }
  // A null window counts as closed, so a test may ask before the window exists.
  static bool IsOpen(const BaseWindow* window) { return window != nullptr && window->hasOpen; }
};

TEST_F(OfflineFlyGameTest, TheGameEnablesAndCreatesItsThreeOptionalServices) {
  EXPECT_TRUE(OfflineMgr::HasInstance());
  EXPECT_TRUE(FlyMgr::HasInstance());
  EXPECT_TRUE(AdTriggerMgr::HasInstance());
  // The first launch ever measures nothing.
  EXPECT_FALSE(Logs().Contains("passTime"));
}

TEST_F(OfflineFlyGameTest, ReturningAfterTwoHoursOffersFiveMinutesOfIncome) {
  SetGameFocus(false);
  Clock().Advance(2 * 3600);
  SetGameFocus(true);
  EXPECT_TRUE(Logs().Contains("passTime 7200"));
  // The absence is logged at once, but the window needs later frames to open.
  EXPECT_FALSE(IsOpen(OfflineWindow::Instance()));
  Frames(90);
  ASSERT_TRUE(IsOpen(OfflineWindow::Instance()));
  // The 7200 seconds away pay 300 seconds of base income.
  EXPECT_DOUBLE_EQ(OfflineWindow::Instance()->reward, FactoryMgr::IncomeBasePerSec() * 300);
}

TEST_F(OfflineFlyGameTest, ColdStartMeasuresTheTimeSinceTheQuit) {
  QuitGame();
  Relaunch();
  Clock().Advance(90);
  Launch();
  EXPECT_TRUE(Logs().Contains("passTime 90"));
}

TEST_F(OfflineFlyGameTest, AFreeRunnerIsOfferedExactlyWhenTheWorldCouldTakeOne) {
  FlyMgr& fly = *FlyMgr::Instance();
  ASSERT_TRUE(fly.mFuncCheckAddHero);
  FactoryInfo& world = *FactoryDataMgr::Instance()->CurFactoryInfo();
  EXPECT_EQ(fly.IsFlyTypeEnable(FlyRewardType::AddHero), world.CanADSummonUp().mSuccess);
  // Summons until the world is full; the null check ends the loop if a summon is refused earlier.
  while (!world.mIsMaxHeroNum() && world.OnSuccessUpSummon(0, true) != nullptr) {
  }
  EXPECT_FALSE(world.CanADSummonUp().mSuccess);
  EXPECT_FALSE(fly.IsFlyTypeEnable(FlyRewardType::AddHero));
}

TEST_F(OfflineFlyGameTest, DebugEntriesSendAPlaneAndOpenTheRewardPopup) {
  if (!DebugMgr::IsDebug()) GTEST_SKIP() << "no debug menu in this build";
  ASSERT_TRUE(DebugMgr::Instance()->RunDebugMenu("飞行-T"));
  EXPECT_TRUE(FlyMgr::Instance()->IsShowFly);
  ASSERT_TRUE(DebugMgr::Instance()->RunDebugMenu("飞行金币"));
  ASSERT_TRUE(IsOpen(FlyRewardWindow::Instance()));
  EXPECT_EQ(FlyRewardWindow::Instance()->curRewardType, FlyRewardType::Coin);
}

}  // namespace
}  // namespace pinloop
