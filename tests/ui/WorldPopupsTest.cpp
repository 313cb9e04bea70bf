/*
 * Drives the new-world and new-level popups and the model slot through real opens, button taps and
 * stepped frames, then checks what the player would see and what the fakes recorded. Coin changes
 * reach an open window through the coin manager's notice, which the tests pump by hand. Unlocks,
 * adverts and rewards land in the fixture's mWorld and mAds, so a tap is judged by its effect
 * there. Models come from a shared object pool, whose idle count shows whether a closed or
 * refilled slot gave its model back.
 */
#include <gtest/gtest.h>

#include <string>

#include "PopupTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "persist/AdHooks.h"
#include "game/economy/CoinMgr.h"
#include "ui/ModelShowArtView.h"
#include "ui/ModelShowView.h"
#include "ui/NewFloorGetMoreArtWin.h"
#include "ui/NewFloorGetMoreWindow.h"
#include "ui/NewWorldArtWin.h"
#include "ui/NewWorldWindow.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"

namespace pinloop::test {
namespace {

constexpr const char* kModel = "ShowHero/TestRunner";
// The pool is asked by instance name, which is the last part of the path plus "(Clone)", not by
// the path itself.
constexpr const char* kModelName = "TestRunner(Clone)";

class WorldPopupsTest : public PopupTest {
 protected:
  static QvButton& Enter() { return *NewWorldWindow::Instance()->mNewWorldArtWin->mBtnEnter; }
  // AddCoin takes a change, not a total, so the difference is passed: going from 1000 to 999 adds
  // -1.
  static void SetCoins(double coins) { CoinMgr::Instance()->AddCoin(coins - CoinMgr::Instance()->mCoin()); }
  // The coarse balance notice the window listens to.
  void CoinNotice() {
    for (int i = 0; i < 15; ++i) {
      Frames(1);
      CoinMgr::Instance()->LogicUpdate();
    }
  }
};

TEST_F(WorldPopupsTest, NewWorldEnterIsUsableExactlyWhileTheUnlockCanBePaid) {
  mWorld->unlockCost = 1000;
  NewWorldWindow::Open(1000);
  Frames(20);
  NewWorldWindow* window = NewWorldWindow::Instance();
  ASSERT_TRUE(window->hasOpen);
  EXPECT_EQ(window->mNewWorldArtWin->mTextCost->text, "1K");
  EXPECT_FALSE(Enter().IsInteractable());
  Tap("Win_NewWorldWindow/bg/mBtnEnter");
  EXPECT_EQ(mWorld->unlocks, 0) << "a disabled button does nothing";

  SetCoins(1000);
  CoinNotice();
  EXPECT_TRUE(Enter().IsInteractable());
  SetCoins(999);
  CoinNotice();
  EXPECT_FALSE(Enter().IsInteractable());

  SetCoins(1500);
  CoinNotice();
  Tap("Win_NewWorldWindow/bg/mBtnEnter");
  EXPECT_EQ(mWorld->unlocks, 1);
  EXPECT_DOUBLE_EQ(Coins(), 500);
  EXPECT_TRUE(window->hasOpen) << "the world view closes it, not the button";

  NewWorldWindow::CloseIfOpen();
  EXPECT_FALSE(window->hasOpen);
  // The balance is 500, below the price of 1000, but no notice has been pumped since 1500. The
  // button must still be enabled here, or the last check could not tell a closed window from a
  // listening one.
  ASSERT_TRUE(Enter().IsInteractable());
  SetCoins(0);
  CoinNotice();
  EXPECT_TRUE(Enter().IsInteractable()) << "closed: no longer listening";
}

TEST_F(WorldPopupsTest, NewWorldShownAgainUpdatesInPlaceAndClosesQuietly) {
  NewWorldWindow::CloseIfOpen();
  NewWorldWindow::Open(1000);
  SetCoins(3e6);
  // No CoinNotice follows, so this second Open itself has to refresh the button: 3e6 coins cover
  // 2.5e6.
  NewWorldWindow::Open(2.5e6);  // travelled on to another locked world
  NewWorldWindow* window = NewWorldWindow::Instance();
  EXPECT_EQ(window->mNewWorldArtWin->mTextCost->text, "2.5M");
  mWorld->unlockCost = 2.5e6;
  EXPECT_TRUE(Enter().IsInteractable());
  NewWorldWindow::CloseIfOpen();
  NewWorldWindow::CloseIfOpen();
  EXPECT_FALSE(Logs().Contains("open window is open NewWorldWindow"));
  EXPECT_FALSE(Logs().Contains("close win while not open: NewWorldWindow"));
}

TEST_F(WorldPopupsTest, NewLevelShowsTheTurningModelAndItsPrice) {
  NewFloorGetMoreWindow::Open(4, kModel, 1234, true);
  Frames(30);
  NewFloorGetMoreWindow* window = NewFloorGetMoreWindow::Instance();
  ASSERT_TRUE(window->hasOpen);
  EXPECT_EQ(window->mHeroLV, 4);
  EXPECT_EQ(window->mNewFloorArtWin->mPrice->text, "+1.23K");
  engine::GameObject* model = window->mModelShowView->mModel();
  ASSERT_NE(model, nullptr);
  const auto* slot = window->mNewFloorArtWin->mModelShowView;
  // The container is what turns, so the model must hang under it to turn along.
  EXPECT_EQ(model->transform().parent(), &slot->mModelRotateContainer->transform());
  EXPECT_EQ(model->children().front()->layer(), ModelShowView::kShowLayer);
  EXPECT_TRUE(window->mModelShowView->mIsFinalSelected());
  // Sampled after the opening frames so that only the next 30 count: half a second at 72 degrees a
  // second gives 36. About 60 frames in total stay far below 360, so the angle does not wrap and
  // the subtraction holds.
  const float before = slot->mModelRotateContainer->transform().localEulerAngles().y;
  Frames(30);
  EXPECT_NEAR(slot->mModelRotateContainer->transform().localEulerAngles().y - before, 36, 1) << "72 degrees a second";
}

TEST_F(WorldPopupsTest, NewLevelOkAsksAnInterstitialOnlyWhenToldTo) {
  for (const bool showAD : {false, true}) {
    mAds->interstitials = 0;
    NewFloorGetMoreWindow::Open(2, kModel, 50, showAD);
    Frames(30);
    Tap("Win_NewFloorGetMoreWindow/bg/btnOK");
    NewFloorGetMoreWindow* window = NewFloorGetMoreWindow::Instance();
    EXPECT_FALSE(window->hasOpen) << showAD;
    EXPECT_EQ(mAds->interstitials, showAD ? 1 : 0) << showAD;
    EXPECT_TRUE(mAds->rewards.empty());
    EXPECT_EQ(window->mModelShowView->mModel(), nullptr);
    // Still one on the second pass, which shows that the pooled model was reused; a newly made one
    // would leave two idle.
    EXPECT_EQ(ObjectPool::Instance().IdleCount(kModelName), 1U) << "the model went back to the pool";
    Frames(30);
  }
}

TEST_F(WorldPopupsTest, NewLevelMoreClosesThenOffersAFreeRunnerForAnAdvert) {
  for (const bool showAD : {false, true}) {
    mAds->rewards.clear();
    NewFloorGetMoreWindow::Open(3, kModel, 50, showAD);
    Frames(30);
    NewFloorGetMoreWindow* window = NewFloorGetMoreWindow::Instance();
    // Starts true so that the check below fails if the hook is never called.
    bool openWhenAsked = true;
    // Set again on each pass because the lambda refers to that pass's locals. It still records the
    // request in mAds, where Grant finds the callback.
    AdHooks::Current().showReward = [&](const std::string& placement, std::function<void()> done) {
      openWhenAsked = window->hasOpen;
      mAds->rewards.push_back({placement, std::move(done)});
    };
    Seen<UIEventSummonHeroByAD> summons;
    Tap("Win_NewFloorGetMoreWindow/bg/btnMore");
    EXPECT_TRUE(Logs().Contains("newFloor点击按钮"));
    ASSERT_EQ(mAds->rewards.size(), 1U) << showAD;
    EXPECT_EQ(mAds->rewards[0].placement, "CommonAD_MoreBall");
    EXPECT_FALSE(openWhenAsked) << "closed before the advert";
    EXPECT_EQ(mAds->interstitials, 0);
    EXPECT_TRUE(summons.records.empty()) << "nothing before the reward";
    // Lets half a second pass after closing, so the reward arrives when the window is long gone
    // and must still raise the event.
    Frames(30);
    mAds->Grant();
    EXPECT_EQ(summons.records.size(), 1U);
  }
}

TEST_F(WorldPopupsTest, ModelSlotReplacesItsModelAndTurnsOnlyWhenFinallySelected) {
  NewFloorGetMoreWindow::Open(2, kModel, 50, false);
  ModelShowView& view = *NewFloorGetMoreWindow::Instance()->mModelShowView;
  engine::Transform& container = view.mModelShowArtView->mModelRotateContainer->transform();
  int clicked = -1;
  view.mOnSelected.Add([&](int index) { clicked = index; });

  engine::GameObject* first = view.mModel();
  // The old model has to go back before the new one is taken. With the same path the pool then
  // returns the same object and has none idle; the other order would give a different object and
  // leave one idle.
  view.SetData(kModel, 2);
  EXPECT_EQ(ObjectPool::Instance().IdleCount(kModelName), 0U) << "the old model was handed out again";
  EXPECT_EQ(view.mModel(), first);
  EXPECT_FALSE(view.mIsFinalSelected());
  EXPECT_FALSE(view.mModelShowArtView->mFinalSelectEffect->activeSelf());
  Frames(30);
  EXPECT_NEAR(container.localEulerAngles().y, 0, 1e-3) << "not final: paused at its start";
  view.mIsFinalSelected(true);
  EXPECT_TRUE(view.mModelShowArtView->mFinalSelectEffect->activeSelf());
  Frames(30);
  EXPECT_NEAR(container.localEulerAngles().y, 36, 1);
  view.mIsFinalSelected(false);
  // No frame runs in between, so dropping the final selection must itself turn the container back
  // to its start.
  EXPECT_NEAR(container.localEulerAngles().y, 0, 1e-3);

  view.mIsSelected(true);
  EXPECT_TRUE(view.mModelShowArtView->mSelectedEffect->activeSelf());
  view.mModelShowArtView->mMainBtn->Press();
  EXPECT_EQ(clicked, 2);
  view.ClearData();
  // The pool keeps the object alive, so first can still be read after ClearData has emptied the
  // slot.
  EXPECT_EQ(first->layer(), view.mModelShowArtView->mModelLayer);
  EXPECT_EQ(ObjectPool::Instance().IdleCount(kModelName), 1U);
}

}  // namespace
}  // namespace pinloop::test
