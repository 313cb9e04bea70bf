/*
 * Drives the flying bonus from start to finish on simulated frames: OpenFly puts a plane with one
 * reward type on the overlay, a tap opens the reward window for that type, and the payment waits
 * for a granted advert. SetUp opens the overlay, which stays open, while the reward window opens
 * per offer. State sits in singletons, so tests copy values such as the hover point or the offered
 * amount before a step that changes them. Closing the reward window unpaid parks the offer as a
 * button, which a later grant removes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "PopupTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinMgr.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "ui/FlyRewardArtWin.h"
#include "ui/FlyRewardWindow.h"
#include "ui/FlyWrapperArtWin.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/ModelShowView.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"

namespace pinloop::test {
namespace {

using enum FlyRewardType;

class FlyWindowsTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    WindowMgr::Instance().OpenWindow<FlyWrapperWindow>();
  }
  // Frames as the main loop runs them: the windows' per-frame pass included.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, as a product such as 2.9 * 60 may come out just
    // under 174 and lose a frame when cut to int.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      WindowMgr::Instance().LogicUpdate();
    }
  }
  static FlyWrapperWindow& Overlay() { return *FlyWrapperWindow::Instance(); }
  static FlyRewardWindow& Reward() { return *FlyRewardWindow::Instance(); }
  static QvArt::FlyRewardArtWin& RewardArt() { return *Reward().mFlyRewardArtWin; }
  static FlyMgr& Fly() { return *FlyMgr::Instance(); }
  static bool Parked(FlyRewardType type) { return Fly().GetFlyBtnLogic(type)->IsShowFlyBtn; }
  static bool PlaneShown() { return Overlay().gameObject()->activeSelf(); }
  static void ExpectAt(engine::Vector3 offset, const char* when) {
    const engine::Vector3 at = Overlay().PlaneOffset();
    EXPECT_NEAR(at.x, offset.x, 1e-3) << when;
    EXPECT_NEAR(at.y, offset.y, 1e-3) << when;
  }
};

TEST_F(FlyWindowsTest, OverlayStaysOpenWithoutBlockingAndShowsOnlyWithAPlane) {
  FlyWrapperWindow& overlay = Overlay();
  EXPECT_TRUE(overlay.hasOpen);
  EXPECT_FALSE(overlay.windowInfo()->mBlockCtrl);
  EXPECT_FALSE(WindowMgr::Instance().IsBlockCtrl());
  EXPECT_FALSE(PlaneShown());
  ASSERT_EQ(overlay.rewardModelList.size(), 5U);

  Fly().OpenFly();
  EXPECT_TRUE(Logs().Contains("OnShowFlyReward"));
  EXPECT_TRUE(PlaneShown());
  EXPECT_TRUE(Fly().IsShowFly);
  for (const auto& model : overlay.rewardModelList) {
    EXPECT_EQ(model->activeSelf(), model->name() == EnumName(overlay.curRewardType)) << model->name();
  }
}

TEST_F(FlyWindowsTest, PlaneFliesInHoversSideToSideAndLeavesAfterThirtySeconds) {
  FlyWrapperWindow& overlay = Overlay();
  Fly().OpenFly();
  ExpectAt({4, 0, 0}, "appears off the right edge");
  // Copied now, because repePos moves on to the next hover point once the plane has arrived.
  const engine::Vector3 entry = overlay.repePos;
  EXPECT_TRUE(entry.x == 2 || entry.x == 0);
  Run(2);
  ExpectAt(entry, "entry after 2 s");
  // The leg ends at the new point with x mirrored: dir is -1 here, so a repePos of (2, 1) sends
  // the plane to (-2, 1). Its height is kept.
  const engine::Vector3 firstLeg{-overlay.repePos.x, overlay.repePos.y, 0};
  EXPECT_EQ(overlay.dir, -1);
  EXPECT_GT((overlay.repePos - entry).SqrMagnitude(), 0) << "a new hover point";
  Run(4);
  ExpectAt(firstLeg, "first leg after 4 s");
  Run(2.9);
  ExpectAt(firstLeg, "resting 3 s");
  // The leg ended at 6 s and the rest lasts 3 s, so 8.9 s still finds the plane in place and 9.1 s
  // finds it moving.
  Run(0.2);
  EXPECT_GT((overlay.PlaneOffset() - firstLeg).SqrMagnitude(), 0) << "second leg under way";
  EXPECT_EQ(overlay.dir, 1);

  // 9.1 s have passed so far (2 + 4 + 2.9 + 0.2); the remaining 20.8 s bring the clock to 29.9 s,
  // just short of the limit, and the next 0.2 s step over it.
  Run(29.9 - 2 - 4 - 3.1);
  EXPECT_FALSE(overlay.isRecycle);
  Run(0.2);
  ASSERT_TRUE(overlay.isRecycle);
  const int side = overlay.dir;
  EXPECT_TRUE(Fly().IsShowFly) << "still leaving";
  // The exit takes about 2 s. IsShowFly stays true until it ends, so the bonus counts as shown
  // while the plane is already leaving.
  Run(1.9);
  EXPECT_TRUE(PlaneShown());
  Run(0.2);
  EXPECT_FALSE(PlaneShown());
  EXPECT_FALSE(Fly().IsShowFly);
  ExpectAt({4.0F * static_cast<float>(side), 0, 0}, "left to the side it last flew towards");
}

TEST_F(FlyWindowsTest, TapHidesThePlaneAndOpensTheRewardForItsType) {
  Fly().OpenFly();
  Run(6.5);  // resting after the first leg
  const FlyRewardType carried = Overlay().curRewardType;
  Tap("Win_FlyWrapperWindow/mFlyRewardTrans/btnReward");
  EXPECT_FALSE(PlaneShown());
  EXPECT_FALSE(Fly().IsShowFly);
  EXPECT_TRUE(Reward().hasOpen);
  EXPECT_EQ(Reward().curRewardType, carried);
  Run(40);
  EXPECT_FALSE(Fly().IsShowFly) << "the flying bonus's own timer, not the plane, brings the next one";
}

TEST_F(FlyWindowsTest, RunningBuffsAreNotOfferedAndNoOfferMeansNoPlane) {
  BufferMgr::Instance()->OpenBoost();
  BufferMgr::Instance()->OpenProfitBuff(-1);
  std::set<FlyRewardType> carried;
  for (int i = 0; i < 30; ++i) {
    Fly().OpenFly();
    carried.insert(Overlay().curRewardType);
  }
  EXPECT_EQ(carried, (std::set<FlyRewardType>{AddHero, Coin}));

  Run(1);
  // Both types on the list are already running, so no candidate is left. The plane from the loop
  // is only one second into its flight, so the checks also need OpenFly to take that one down.
  DataMgr::Instance()->FlyRewardTypes = {Boost, Profit};
  Fly().OpenFly();
  EXPECT_FALSE(Fly().IsShowFly);
  EXPECT_FALSE(PlaneShown());
}

TEST_F(FlyWindowsTest, RewardWindowTellsAndPaysEachTypeOnlyAfterTheAdvert) {
  mWorld->maxHeroLevel = 3;
  mWorld->income = 100;
  const struct {
    FlyRewardType type;
    const char* title;
    const char* desc;
    // A pointer to member, because the table is filled before a window is open and the sprite is
    // looked up on the art object later, in each round.
    std::string QvArt::FlyRewardArtWin::*icon;
    const char* placement;
    // Tells whether the type's buff is running. It is empty for AddHero and Coin, which are
    // checked by the summon event and the balance instead.
    std::function<bool()> paid;
  } cases[] = {
      {AddHero, "Add", "Add a Level 3 Ball!", &QvArt::FlyRewardArtWin::Sprite_FLY_AddRunner, "CommonAD_Fly_AddHero",
       nullptr},
      {AutoCollect, "Auto Collect", "Auto Collect for 60 Secs!", &QvArt::FlyRewardArtWin::Sprite_FLY_AutoCollect,
       "CommonAD_Fly_AutoCollect", [] { return BufferMgr::Instance()->AutoCollectOpen(); }},
      {Boost, "Boost", "SPEED UP FOR 60 SEC!", &QvArt::FlyRewardArtWin::Sprite_FLY_Boost, "CommonAD_Fly_Boost",
       [] { return BufferMgr::Instance()->BoostOpen(); }},
      {Coin, "Free Cash", nullptr, &QvArt::FlyRewardArtWin::Sprite_FLY_Coin, "CommonAD_Fly_Coin", nullptr},
      {Profit, "PROFIT", "PROFIT X2 FOR 60 SEC!", &QvArt::FlyRewardArtWin::Sprite_FLY_profit, "CommonAD_Fly_Profit",
       [] { return BufferMgr::Instance()->ProfitOpen(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    mAds->rewards.clear();
    Seen<UIEventSummonHeroByAD> summons;
    Seen<LGCoinFly> flying;
    // Parked on purpose: without this, the check after the reward that the offer is no longer
    // parked would pass even if paying never cleared it.
    Fly().OpenFlyBtn(c.type);  // parked earlier
    FlyRewardWindow::Open(c.type);
    Run(0.5);
    QvArt::FlyRewardArtWin& art = RewardArt();
    EXPECT_EQ(art.txtTitle->text, c.title);
    EXPECT_EQ(art.txtDesc->gameObject()->activeSelf(), c.type != Coin);
    EXPECT_EQ(art.txtReward->gameObject()->activeSelf(), c.type == Coin);
    if (c.desc != nullptr) {
      EXPECT_EQ(art.txtDesc->text, c.desc);
    }
    EXPECT_EQ(art.imgIcon->sprite, art.*c.icon);
    EXPECT_EQ(art.bg->transform().localScale().x, 1) << "popped in";
    const double offered = Reward().reward;
    if (c.type == Coin) {
      EXPECT_GE(offered, 100 * 60);
      EXPECT_LE(offered, 100 * 90);
      EXPECT_EQ(art.txtReward->text, Util::ShortStr(offered));
      // With this income a fresh draw would give at least 60,000,000, so an amount worked out
      // again at payment could not match the one offered.
      mWorld->income = 1e6;  // the amount was fixed at opening
    }

    Tap("Win_FlyRewardWindow/bg/btnSumit");
    EXPECT_TRUE(Logs().Contains("OnAdClick"));
    ASSERT_EQ(mAds->rewards.size(), 1U);
    EXPECT_EQ(mAds->rewards[0].placement, c.placement);
    EXPECT_TRUE(Reward().hasOpen) << "nothing happens before the reward";
    EXPECT_TRUE(summons.records.empty());
    EXPECT_DOUBLE_EQ(Coins(), 0);
    if (c.paid) {
      EXPECT_FALSE(c.paid());
    }

    mAds->Grant();
    EXPECT_FALSE(Reward().hasOpen);
    EXPECT_FALSE(Parked(c.type)) << "the offer is used up";
    EXPECT_EQ(summons.records.size(), c.type == AddHero ? 1U : 0U);
    if (c.paid) {
      EXPECT_TRUE(c.paid());
    }
    if (c.type == Coin) {
      EXPECT_DOUBLE_EQ(Coins(), offered);
      ASSERT_EQ(flying.records.size(), 1U);
      EXPECT_EQ(flying.records[0].mCount, 20);
      mWorld->income = 100;
    } else {
      EXPECT_DOUBLE_EQ(Coins(), 0);
      EXPECT_TRUE(flying.records.empty());
    }
    // Leaves a balance of zero, which the next round relies on when it checks that nothing was
    // paid before the reward.
    CoinMgr::Instance()->AddCoin(-Coins());
    Run(0.5);
  }
}

TEST_F(FlyWindowsTest, ClosingParksTheOfferAndALateRewardStillPaysAndUnparksIt) {
  mWorld->income = 100;
  FlyRewardWindow::Open(Coin);
  Run(0.5);
  const double offered = Reward().reward;
  Tap("Win_FlyRewardWindow/bg/btnSumit");
  Tap("Win_FlyRewardWindow/bg/btnClose");
  EXPECT_FALSE(Reward().hasOpen);
  EXPECT_TRUE(Parked(Coin));

  // Opened again from the parked button for a new draw, then the first advert pays.
  FlyRewardWindow::Open(Coin);
  Run(0.5);
  // Index 0 is the request made before the window was closed. The window open now has made no
  // request of its own.
  mAds->Grant(0);
  EXPECT_DOUBLE_EQ(Coins(), offered);
  EXPECT_FALSE(Parked(Coin));
  EXPECT_TRUE(Reward().hasOpen) << "the later opening is not closed by the earlier advert";
  EXPECT_FALSE(Logs().Contains("close win while not open"));
}

TEST_F(FlyWindowsTest, AddHeroShowsTheRunnerModelFromThePoolAndGivesItBackOnClose) {
  FlyRewardWindow::Open(AddHero);
  Run(0.5);
  QvArt::FlyRewardArtWin& art = RewardArt();
  EXPECT_TRUE(art.mContainerOfHeroModel->activeSelf());
  EXPECT_FALSE(art.imgIcon->gameObject()->activeSelf());
  // The raw pointer stays usable after the close, because the model goes back to the pool instead
  // of being destroyed, while the window's own handle is emptied.
  engine::GameObject* model = Reward().mHeroModelOfAdBtn.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().parent(), &art.mContainerOfHeroModel->transform());
  EXPECT_EQ(model->layer(), ModelShowView::kShowLayer);
  EXPECT_NEAR(model->transform().localScale().x, 1, 1e-5) << "grown in";

  Tap("Win_FlyRewardWindow/bg/btnClose");
  EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("TestRunner(Clone)"), 1U);
  EXPECT_FALSE(Reward().mHeroModelOfAdBtn);

  // Another type afterwards shows its icon, not the container.
  FlyRewardWindow::Open(Boost);
  EXPECT_FALSE(art.mContainerOfHeroModel->activeSelf());
  EXPECT_TRUE(art.imgIcon->gameObject()->activeSelf());
}

}  // namespace
}  // namespace pinloop::test
