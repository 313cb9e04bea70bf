/*
 * Boots the whole game and checks that popups open and close as a consequence of play, not by
 * being opened directly. The tests change the economy or the world through the managers, run some
 * frames so that the views can react, and then inspect the window singletons. Those frames are
 * needed, because a change in a manager is not expected to show in a window at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/HeroInfo.h"
#include "support/PinloopTest.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/ModelShowView.h"
#include "ui/NewFloorGetMoreArtWin.h"
#include "ui/NewFloorGetMoreWindow.h"
#include "ui/NewWorldArtWin.h"
#include "ui/NewWorldWindow.h"
#include "ui/QvButton.h"
#include "ui/WindowMgr.h"

namespace pinloop {
namespace {

// The popups in the whole game, opened by the world view and the economy.
class PopupBootTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    ASSERT_NE(BootGameUntilReady(), nullptr);
    Frames(10);
  }
  static FactoryDataMgr& Worlds() { return *FactoryDataMgr::Instance(); }
  // Reaches an exact balance by adding the difference: with 250 coins, SetCoins(0) adds -250.
  static void SetCoins(double coins) { CoinMgr::Instance()->AddCoin(coins - CoinMgr::Instance()->mCoin()); }
};

TEST_F(PopupBootTest, LockedWorldShowsTheNewWorldCardUntilItIsUnlocked) {
  EXPECT_FALSE(NewWorldWindow::Instance()->hasOpen);
  EXPECT_FALSE(Logs().Contains("close win while not open: NewWorldWindow")) << "an unlocked world closes quietly";
  EXPECT_FALSE(WindowMgr::Instance().IsBlockCtrl());

  SetCoins(0);
  // With no coins the card must open, yet its enter button stays disabled.
  Worlds().NextFactor(true);
  Frames(20);
  NewWorldWindow* window = NewWorldWindow::Instance();
  ASSERT_TRUE(window->hasOpen);
  const double cost = Worlds().UnlockCost(2);
  QvButton& enter = *window->mNewWorldArtWin->mBtnEnter;
  EXPECT_FALSE(enter.IsInteractable());
  EXPECT_FALSE(WindowMgr::Instance().IsBlockCtrl()) << "the world buttons stay usable";

  // Exactly the price is enough to enable the button, and paying it brings the balance back to
  // about zero.
  SetCoins(cost);
  Frames(20);
  ASSERT_TRUE(enter.IsInteractable());
  EXPECT_TRUE(engine::ui::UIDriver::PressThroughEvents(enter.gameObject()));
  Frames(20);
  EXPECT_TRUE(Worlds().CurFactoryInfo()->IsUnlock());
  EXPECT_LT(CoinMgr::Instance()->mCoin(), 1) << "paid; only a few frames of income since";
  EXPECT_FALSE(window->hasOpen);
}

TEST_F(PopupBootTest, MergeToANewHighestLevelOpensTheNewLevelWindow) {
  FactoryInfo& world = *Worlds().CurFactoryInfo();
  world.OnSuccessUpLayout();  // lets level-1 runners merge
  Frames(30);
  while (world.mHeroNum() < 3) world.SummonHero(1);
  // The merge flag is set by hand, so the test does not wait for the runners to become mergeable
  // by themselves.
  for (const auto& hero : world.mHeros) hero->mIsCanMerge = true;
  world.OnSuccessMergeHero();
  Frames(30);
  NewFloorGetMoreWindow* window = NewFloorGetMoreWindow::Instance();
  ASSERT_TRUE(window->hasOpen);
  // Three level-1 runners merge into level 2, the first of that level, which is what triggers the
  // window.
  EXPECT_EQ(window->mHeroLV, 2);
  EXPECT_TRUE(window->mShowAD);
  EXPECT_NE(window->mModelShowView->mModel(), nullptr) << "the runner's show model";
  EXPECT_EQ(window->mNewFloorArtWin->mPrice->text.front(), '+');
  EXPECT_TRUE(WindowMgr::Instance().IsBlockCtrl());
}

TEST_F(PopupBootTest, FlyingBonusOverlayIsOpenFromStartUpWithoutAPlane) {
  FlyWrapperWindow* overlay = FlyWrapperWindow::Instance();
  EXPECT_TRUE(overlay->hasOpen);
  // Open and visible are separate states: the overlay is registered as open while its object stays
  // inactive.
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  EXPECT_FALSE(Logs().Contains("无法获得窗口"));
}

}  // namespace
}  // namespace pinloop
