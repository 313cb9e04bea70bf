/*
 * Runs the main window against real economy, buff and offer managers and checks what it draws and
 * what its buttons do. A test opens the window, changes the world, the coins or a timer, and then
 * either calls Refresh or expects an event to redraw at once; which of the two applies is often
 * the point of the test. Taps go through the UI events, so a purchase travels from the widget
 * through the button to the current world. Adverts, galleries and reward windows are replaced by
 * hooks that record the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "framework/EventManager.h"
#include "framework/Send.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "persist/AdHooks.h"
#include "services/AdTriggerMgr.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "services/ServiceHooks.h"
#include "ui/FreeBtn.h"
#include "ui/FreeBtnArtView.h"
#include "ui/MainWindowHooks.h"
#include "ui/MergeMainArtWin.h"
#include "ui/QvButton.h"
#include "ui/SettingsWindow.h"
#include "ui/TimeBtnArtView.h"
#include "ui/TimeProgressArtView.h"

namespace pinloop::test {
namespace {

using engine::ui::UIDriver;

// Goes through the event system instead of calling the button directly, and names the widget when
// the press is not taken.
void Tap(const engine::Component* widget) {
  EXPECT_TRUE(UIDriver::PressThroughEvents(widget->gameObject())) << widget->gameObject()->name();
}

TEST_F(MainWindowTest, TemplateNamesEveryWidgetAndKeepsItOnThePortraitScreen) {
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  // Pairs each field of the view with the node name it must be bound to. The spelling has to match
  // the template exactly, odd names included.
  const struct {
    const engine::Component* widget;
    const char* name;
  } fields[] = {
      {art.mSpeedTopBuffView, "mSpeedTopBuffView"}, {art.mProfitTopBuffView, "mProfitTopBuffView"},
      {art.btnSttings, "btnSttings"},               {art.btnCoins, "btnCoins"},
      {art.btnBoost, "btnBoost"},                   {art.btnProfit, "btnProfit"},
      {art.btnAddHero, "btnAddHero"},               {art.btnBalls, "btnBalls"},
      {art.btnPre, "btnPre"},                       {art.btnNext, "btnNext"},
      {art.mBtnUnlock, "mBtnUnlock"},               {art.mTxtUnlockCost, "mTxtUnlockCost"},
      {art.mFreeIncome, "mFreeIncome"},             {art.mFreeLayout, "mFreeLayout"},
      {art.mFreeRunner, "mFreeRunner"},             {art.mFreeMerge, "mFreeMerge"},
      {art.mFreePin, "mFreePin"},
  };
  for (const auto& f : fields) {
    // Stops the test here, because the next line would read through the null pointer.
    ASSERT_NE(f.widget, nullptr) << f.name;
    EXPECT_EQ(f.widget->gameObject()->name(), f.name);
  }
  ASSERT_NE(art.mContainerOfHeroModel, nullptr);
  EXPECT_EQ(art.mContainerOfHeroModel->gameObject()->name(), "mContainerOfHeroModel");
  ASSERT_NE(art.NextRedPoint, nullptr);
  EXPECT_EQ(art.NextRedPoint->name(), "NextRedPoint");
  ASSERT_EQ(art.IncomePerSecImgList.size(), 5U);
  ASSERT_EQ(art.IncomePerSecTxtList.size(), 5U);
  EXPECT_FALSE(WindowMgr::Instance().IsBlockCtrl()) << "the world stays playable under the screen";

  // Purchases along the bottom fifth, the income strip in the top fifth, all
  // on screen and apart from each other, on the reference phone and a taller one.
  for (const engine::Vector2 screen : {engine::Vector2{750, 1334}, engine::Vector2{1080, 2340}}) {
    // The layout follows the new size during the next frame, so the rectangles are read after it.
    engine::Input::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Frames(1);
    std::vector<engine::ui::Rect> purchases;
    for (const QvArt::FreeBtnArtView* view : {art.mFreeLayout, art.mFreeRunner, art.mFreeMerge, art.mFreePin}) {
      const engine::ui::Rect r = engine::ui::RectOf(*view->btnMain->gameObject()).GetScreenRect();
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, screen.x);
      EXPECT_GE(r.y, 0);
      // Screen y grows upwards, so the bottom fifth lies below 0.2 of the height: 266.8 on a
      // screen 1334 high, 468 on one 2340 high.
      EXPECT_LT(r.y + r.height, screen.y * 0.2F) << view->gameObject()->name();
      // Wide enough for a thumb: a seventh of the screen width at least.
      EXPECT_GT(r.width, screen.x / 7);
      // The views are listed from left to right, so each button must start at or beyond the right
      // edge of every earlier one.
      for (const engine::ui::Rect& other : purchases) EXPECT_LE(other.x + other.width, r.x);
      purchases.push_back(r);
    }
    const engine::ui::Rect strip = engine::ui::RectOf(*art.IncomePerSecImgList[0]->gameObject()).GetScreenRect();
    EXPECT_GT(strip.y, screen.y * 0.8F);
    EXPECT_LT(strip.y + strip.height, screen.y);
  }
}

TEST_F(MainWindowTest, IncomeStripShowsFiveWorldsAroundTheCurrentOne) {
  Open();
  // World 1: worlds 1 to 5, of which only world 1 is unlocked yet.
  const QvArt::MergeMainArtWin& art = Art();
  EXPECT_TRUE(Shown(art.IncomePerSecImgList[0]));
  // Two flags are in play: the active node shows the slot, while the enabled image is the
  // highlight.
  EXPECT_TRUE(art.IncomePerSecImgList[0]->enabled()) << "the current world is highlighted";
  EXPECT_EQ(art.IncomePerSecTxtList[0]->text, Util::ShortStr(World().IncomePerSec(), true, false) + "/S");
  for (int j = 1; j < 5; ++j) EXPECT_FALSE(Shown(art.IncomePerSecImgList[j])) << j;

  // World 7 with worlds 5 to 9 unlocked: the middle slot is the current world.
  for (int id = 5; id <= 9; ++id) Worlds().FactoryOfID(id)->Init();
  // The current world is written straight into its stored key, so the test calls Refresh for the
  // redraw.
  Worlds().mKeyCurFacID->Val(7);
  Refresh();
  for (int j = 0; j < 5; ++j) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(Shown(art.IncomePerSecImgList[j]));
    // Slot j holds world 5 + j, so j == 2 is world 7 and the only highlighted slot.
    EXPECT_EQ(art.IncomePerSecImgList[j]->enabled(), j == 2);
    EXPECT_EQ(art.IncomePerSecTxtList[j]->text,
              Util::ShortStr(Worlds().FactoryOfID(5 + j)->IncomePerSec(), true, false) + "/S");
  }
}

TEST_F(MainWindowTest, PurchaseButtonsFollowTheWorldAtEachRefresh) {
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  // With no coins, every purchase that costs something falls short.
  SetCoins(0);
  Refresh();
  // Coins short and no advert loaded: shown with the price, not pressable, no badge.
  for (const QvArt::FreeBtnArtView* view : {art.mFreeLayout, art.mFreeRunner, art.mFreePin}) {
    SCOPED_TRACE(view->gameObject()->name());
    EXPECT_TRUE(Shown(view));
    EXPECT_FALSE(Interactable(view));
    EXPECT_FALSE(Shown(view->goADInfo));
    EXPECT_FALSE(Shown(view->txtSubDesc));
  }
  EXPECT_EQ(art.mFreeLayout->txtCost->text, Util::ShortStr(World().UpLayoutCost()));
  EXPECT_EQ(art.mFreePin->txtCost->text, Util::ShortStr(World().mAddPinCost()));
  EXPECT_FALSE(Shown(art.mFreeMerge)) << "one runner has nothing to merge with";
  EXPECT_FALSE(Shown(art.mFreeIncome)) << "income upgrades are not offered here";

  SetCoins(1e7);
  EXPECT_FALSE(Interactable(art.mFreeLayout)) << "redrawn at the next refresh, not at once";
  Refresh();
  for (const QvArt::FreeBtnArtView* view : {art.mFreeLayout, art.mFreeRunner, art.mFreePin}) {
    EXPECT_TRUE(Interactable(view)) << view->gameObject()->name();
  }

  // Three runners of one level on a track that allows the next level.
  World().OnSuccessUpLayout();
  // A level 1 runner was already there, and three more leave enough equal ones for a merge.
  AddRunners({1, 1, 1});
  Refresh();
  EXPECT_TRUE(Shown(art.mFreeMerge));
  EXPECT_TRUE(Interactable(art.mFreeMerge));
  EXPECT_EQ(art.mFreeMerge->txtCost->text, Util::ShortStr(World().MergeHeroCost()));

  while (!World().IsMaxLayoutLevel()) World().OnSuccessUpLayout();
  while (!World().mIsMaxPin()) World().OnSuccessAddPin();
  // Layout and pins were raised on the world directly, so the window has to pick up both limits at
  // this refresh.
  Refresh();
  for (const QvArt::FreeBtnArtView* view : {art.mFreeLayout, art.mFreePin}) {
    EXPECT_EQ(view->txtCost->text, "Max");
    EXPECT_FALSE(Interactable(view));
  }

  // A locked current world offers nothing.
  Worlds().NextFactor(true);
  // Nothing calls Refresh after the change of world, so the window must have redrawn itself.
  for (const QvArt::FreeBtnArtView* view : {art.mFreeLayout, art.mFreeRunner, art.mFreeMerge, art.mFreePin}) {
    EXPECT_FALSE(Shown(view)) << view->gameObject()->name();
  }
}

// Buys a runner, a merge, a pin and a layout level in turn. Price and balance are read again
// before each tap, because the purchase may move the price and the earlier ones have already
// lowered the balance. Each step checks both the thing bought and the exact coins taken.
TEST_F(MainWindowTest, PressesBuyFromTheCurrentWorld) {
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  World().OnSuccessUpLayout();
  AddRunners({1, 1, 1});
  SetCoins(1e7);
  Refresh();

  struct Press {
    QvArt::FreeBtnArtView* view;
    double cost;
  };
  const double summonCost = World().SummonTimesUpCost();
  const int runners = World().mHeroNum();
  double coins = CoinMgr::Instance()->mCoin();
  Tap(art.mFreeRunner->btnMain);
  EXPECT_EQ(World().mHeroNum(), runners + 1);
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), coins - summonCost);

  const double mergeCost = World().MergeHeroCost();
  // Counted by merges made, since the number of runners also depends on how many go into one
  // merge.
  const int merges = World().mKeyMergeTimes->Val();
  coins = CoinMgr::Instance()->mCoin();
  Tap(art.mFreeMerge->btnMain);
  EXPECT_EQ(World().mKeyMergeTimes->Val(), merges + 1);
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), coins - mergeCost);

  const double pinCost = World().mAddPinCost();
  const int pins = World().mCurPinNum();
  coins = CoinMgr::Instance()->mCoin();
  Tap(art.mFreePin->btnMain);
  EXPECT_EQ(World().mCurPinNum(), pins + 1);
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), coins - pinCost);

  const double layoutCost = World().UpLayoutCost();
  const int level = World().mLayoutLevel();
  coins = CoinMgr::Instance()->mCoin();
  Tap(art.mFreeLayout->btnMain);
  EXPECT_EQ(World().mLayoutLevel(), level + 1);
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), coins - layoutCost);
}

// A stand-in advert network: ready or not, and the rewards of the adverts shown.
struct FakeAdverts {
  // Asked again through the hook each time, so a test can change it while the window is open.
  bool ready = false;
  std::vector<std::string> placements;
  std::vector<std::function<void()>> rewards;

  // The hooks keep a pointer to this object, so it has to stay alive for as long as they may be
  // called.
  void Install() {
    AdHooks& hooks = AdHooks::Current();
    hooks.isRewardReady = [this] { return ready; };
    // Nothing is shown. The callback is stored, and a test runs it later to say that the advert
    // was watched, which leaves room to change the world in between.
    hooks.showReward = [this](const std::string& placement, std::function<void()> done) {
      placements.push_back(placement);
      rewards.push_back(std::move(done));
    };
    // Connected to the real trigger manager, so asking for an advert can clear the click count as
    // it does in the game.
    hooks.resetAdTrigger = [] { AdTriggerMgr::Instance()->ResetTrigger(); };
  }
};

TEST_F(MainWindowTest, AdvertPressesGiveTheFreeUpgradeOnceWatched) {
  FakeAdverts adverts;
  adverts.Install();
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  SetCoins(0);
  Refresh();
  EXPECT_FALSE(Shown(art.mFreeLayout->goADInfo));
  EXPECT_FALSE(Interactable(art.mFreeLayout));

  // An advert finished loading: the badges show at once, with the price.
  adverts.ready = true;
  // Readiness has to change before this event, because the redraw it causes asks the network
  // again.
  EventManager::Broadcast(LGRVLoadSucceed{});
  for (const QvArt::FreeBtnArtView* view : {art.mFreeLayout, art.mFreeRunner, art.mFreePin}) {
    SCOPED_TRACE(view->gameObject()->name());
    EXPECT_TRUE(Interactable(view));
    EXPECT_TRUE(Shown(view->goADInfo));
    EXPECT_EQ(view->txtAdDesc->text, view->txtCost->text);
  }
  EXPECT_EQ(art.mFreeLayout->txtAdDesc->text, Util::ShortStr(World().UpLayoutCost()));

  const int level = World().mLayoutLevel();
  Tap(art.mFreeLayout->btnMain);
  // The placement is the name of the advert type, so the text shows which button asked.
  ASSERT_EQ(adverts.placements, std::vector<std::string>{"CommonAD_Size"});
  EXPECT_EQ(World().mLayoutLevel(), level) << "nothing before the advert was watched";
  // Running the stored callback is the moment the advert counts as watched.
  adverts.rewards.back()();
  EXPECT_EQ(World().mLayoutLevel(), level + 1);
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), 0) << "an advert pays instead of coins";
  EXPECT_TRUE(Logs().Contains("SuccessAD adType CommonAD_Size"));

  const int runners = World().mHeroNum();
  Tap(art.mFreeRunner->btnMain);
  adverts.rewards.back()();
  EXPECT_EQ(adverts.placements.back(), "CommonAD_Runner");
  EXPECT_EQ(World().mHeroNum(), runners + 1);

  // Rewards that arrive once the limit was reached meanwhile add nothing.
  Tap(art.mFreePin->btnMain);
  // The pin button asks under the income placement, not under one named after pins.
  EXPECT_EQ(adverts.placements.back(), "CommonAD_Income");
  while (!World().mIsMaxPin()) World().OnSuccessAddPin();
  // The request was made while a pin could still be added, but the loop has since filled the
  // track. The late reward must leave the count at the maximum.
  adverts.rewards.back()();
  EXPECT_EQ(World().mCurPinNum(), World().mMaxPinNum());
  // Lets the pause between two layout upgrades run out, so the next tap is not turned down because
  // of it.
  Frames(10);
  Refresh();
  Tap(art.mFreeLayout->btnMain);
  while (!World().IsMaxLayoutLevel()) World().OnSuccessUpLayout();
  // The pause is over again, so only the level limit can stop the reward below.
  Frames(10);
  adverts.rewards.back()();
  EXPECT_EQ(World().mLayoutLevel(), FactoryInfo::MaxLayoutLevel());
}

TEST_F(MainWindowTest, EveryPressCountsTowardsTheNextInterstitialFirst) {
  FakeAdverts adverts;
  adverts.Install();
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  AdTriggerMgr& trigger = *AdTriggerMgr::Instance();
  SetCoins(1e7);
  Refresh();
  // A paid press: the count has moved before the purchase runs.
  std::vector<int> seen;
  // Notes the count at the moment the purchase event is raised. A 1 means the press was counted
  // before that event, not after it.
  MainWindow::Instance()->mFreeRunner->mCommonEvent.Add([&](bool) { seen.push_back(trigger.mClickCount); });
  Tap(art.mFreeRunner->btnMain);
  EXPECT_EQ(seen, std::vector<int>{1});

  // An advert press: counted, then the advert request starts the count again.
  SetCoins(0);
  adverts.ready = true;
  Refresh();
  Tap(art.mFreeLayout->btnMain);
  ASSERT_EQ(adverts.placements.size(), 1U);
  // The paid press had already left the count at 1, so a zero here can only come from a reset.
  EXPECT_EQ(trigger.mClickCount, 0);
}

TEST_F(MainWindowTest, BoostTimersShowOnlyWhileABoostRuns) {
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  EXPECT_FALSE(Shown(art.mSpeedTopBuffView));
  EXPECT_FALSE(Shown(art.mProfitTopBuffView)) << "the multiplier is exactly 1";

  BufferMgr& buffs = *BufferMgr::Instance();
  // Opened without an event to wait for in this test, so the timer is looked at after a refresh.
  buffs.OpenBoost();
  Refresh();
  EXPECT_TRUE(Shown(art.mSpeedTopBuffView));
  // Drawn at the refresh half a second in: 59.5 of 60 seconds left.
  EXPECT_EQ(art.mSpeedTopBuffView->txtLeftTime->text, "00:59");
  // 59.5 / 60 is about 0.992, which lies between the two bounds.
  EXPECT_GT(art.mSpeedTopBuffView->imgProgress->fillAmount(), 0.98F);
  EXPECT_LT(art.mSpeedTopBuffView->imgProgress->fillAmount(), 1.0F);

  buffs.OpenProfitBuff(-1);
  EXPECT_FALSE(Shown(art.btnProfit)) << "the profit offer goes while a profit buff starts";
  EXPECT_TRUE(Shown(art.mProfitTopBuffView)) << "shown at once when the buff opens";
  EXPECT_EQ(art.mProfitTopBuffView->txtLeftTime->text, "01:00");
  EXPECT_FLOAT_EQ(art.mProfitTopBuffView->imgProgress->fillAmount(), 1.0F);

  // The two buffs run on different time. The clock jumps past the profit buff's minute, and 120
  // frames, two seconds, let the window notice. The boost counts frames, so it survives the jump.
  Clock().Advance(61);
  Frames(120);
  EXPECT_FALSE(Shown(art.mProfitTopBuffView));
  // The boost's whole length in frames, at 60 a second. Some of it had already passed, so this
  // surely reaches its end.
  Frames(static_cast<int>(buffs.mRealMaxBoostTime * 60));
  EXPECT_FALSE(Shown(art.mSpeedTopBuffView));
}

TEST_F(MainWindowTest, ParkedOffersComeAndGoWithTheirTimers) {
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  std::vector<FlyRewardType> opened;
  // Replaces the reward window with a list, so a tap can be checked by the type it asked for.
  ServiceHooks::Current().openFlyReward = [&](FlyRewardType type) { opened.push_back(type); };
  for (const QvArt::TimeBtnArtView* view : {art.btnCoins, art.btnBoost, art.btnProfit, art.btnAddHero}) {
    EXPECT_FALSE(Shown(view)) << view->gameObject()->name();
  }

  FlyMgr::Instance()->OpenFlyBtn(FlyRewardType::Coin);
  EXPECT_TRUE(Shown(art.btnCoins)) << "shown with the event, not at the next refresh";
  EXPECT_EQ(art.btnCoins->txtLeftTime->text, "00:15");
  EXPECT_FALSE(Shown(art.btnBoost));
  Tap(art.btnCoins->btnMain);
  EXPECT_EQ(opened, std::vector<FlyRewardType>{FlyRewardType::Coin});

  FlyMgr::Instance()->OpenFlyBtn(FlyRewardType::Boost);
  // Five seconds of frames take the offer from 15 seconds to 10.
  Frames(60 * 5);
  EXPECT_EQ(art.btnBoost->txtLeftTime->text, "00:10");
  Tap(art.btnBoost->btnMain);
  EXPECT_EQ(opened.back(), FlyRewardType::Boost);
  // Eleven more seconds make 16 since the boost offer opened, past its 15. The coin offer opened
  // earlier and is over as well.
  Frames(60 * 11);
  EXPECT_FALSE(Shown(art.btnCoins));
  EXPECT_FALSE(Shown(art.btnBoost));
}

TEST_F(MainWindowTest, AddRunnerOfferCarriesTheModelOfTheHighestRunner) {
  Open();
  engine::Transform* container = Art().mContainerOfHeroModel;
  // Builds a model with a child and a scale of 3, so that passing the layer down and resetting the
  // scale both leave a visible trace.
  const auto model = [](engine::GameObject* parent) {
    engine::GameObject* root = engine::CreateGameObject("model", parent);
    engine::CreateGameObject("part", root);
    root->transform().SetLocalScale({3, 3, 3});
    return root;
  };
  // Both levels need a prefab under the path the window will ask for: level 1 for the first model,
  // level 2 for its replacement.
  for (const char* show : {"ShowHero/S1_1", "ShowHero/S1_2"}) {
    engine::Prefabs::Register(DataMgr::Instance()->ProjectResPath(show), model);
  }
  FlyMgr::Instance()->OpenFlyBtn(FlyRewardType::AddHero);
  ASSERT_EQ(container->childCount(), 1);
  engine::GameObject* first = container->GetChild(0)->gameObject();
  EXPECT_EQ(first->name(), "S1_1(Clone)");
  EXPECT_EQ(first->layer(), MainWindow::kUILayer);
  // The layer has to reach the children too, because setting it on the root does not pass it on.
  EXPECT_EQ(first->transform().GetChild(0)->gameObject()->layer(), MainWindow::kUILayer);
  EXPECT_EQ(first->transform().localScale(), engine::Vector3::One());

  // A runner of a new highest level: the model changes with the next refresh.
  World().SummonHero(2);
  Refresh();
  // The pointer can still be read because the pool switches the model off and does not destroy it.
  EXPECT_FALSE(first->activeSelf()) << "the old model went back to the pool";
  EXPECT_EQ(MainWindow::Instance()->mHeroModelOfAdBtn.Get()->name(), "S1_2(Clone)");
  EXPECT_EQ(MainWindow::Instance()->mHeroModelOfAdBtn.Get()->transform().parent(), container);
}

TEST_F(MainWindowTest, WorldButtonsInTheOldMode) {
  Open();
  const QvArt::MergeMainArtWin& art = Art();
  EXPECT_FALSE(Shown(art.btnPre)) << "there is no world before the first";
  EXPECT_TRUE(Shown(art.btnNext));
  EXPECT_FALSE(Shown(art.NextRedPoint));
  EXPECT_FALSE(Shown(art.mBtnUnlock));

  while (!World().IsMaxLayoutLevel()) World().OnSuccessUpLayout();
  Refresh();
  EXPECT_TRUE(Shown(art.NextRedPoint)) << "a completed world points to the locked next one";

  // In this mode the player may step into the locked world 2 and back without paying.
  Tap(art.btnNext);
  EXPECT_EQ(Worlds().CurFacID(), 2);
  EXPECT_TRUE(Shown(art.btnPre)) << "redrawn as soon as the world changed";
  EXPECT_FALSE(Shown(art.btnNext)) << "the locked world 2 leads nowhere";
  Tap(art.btnPre);
  EXPECT_EQ(Worlds().CurFacID(), 1);
}

TEST_F(MainWindowTest, UnlockButtonBuysAndEntersTheNextWorld) {
  // The tuning goes in through Open, which hands it over before the world manager is created.
  GameTuning tuning;
  tuning.mUseOldMode = false;
  Open(tuning);
  const QvArt::MergeMainArtWin& art = Art();
  const double price = Worlds().UnlockCost(2);
  // One coin short: the button is visible with its price but cannot be pressed. The exact price,
  // set further down, is enough.
  SetCoins(price - 1);
  Refresh();
  EXPECT_FALSE(Shown(art.btnNext)) << "the unlock button takes its place";
  EXPECT_FALSE(Shown(art.NextRedPoint));
  EXPECT_TRUE(Shown(art.mBtnUnlock));
  EXPECT_FALSE(art.mBtnUnlock->interactable());
  EXPECT_EQ(art.mTxtUnlockCost->text, "350K");

  SetCoins(price);
  Refresh();
  EXPECT_TRUE(art.mBtnUnlock->interactable());
  Tap(art.mBtnUnlock);
  EXPECT_EQ(Worlds().CurFacID(), 2);
  EXPECT_TRUE(Worlds().CurFactoryInfo()->IsUnlock());
  // The balance was exactly the price, so zero means it was charged once and in full.
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), 0);
  EXPECT_TRUE(Shown(art.btnPre));
}

TEST_F(MainWindowTest, SettingsAndGalleryButtons) {
  Open();
  EXPECT_FALSE(Shown(Art().btnSttings)) << "the settings button is off unless the game turns it on";
  WindowMgr::Instance().CloseWindow<MainWindow>();
  Frames(1);
  // Set while the window is closed, so the next opening is the first to see it.
  Worlds().mTuning.mSettingsOpen = true;
  WindowMgr::Instance().OpenWindow<MainWindow>();
  Frames(1);
  ASSERT_TRUE(Shown(Art().btnSttings));
  Tap(Art().btnSttings);
  EXPECT_TRUE(SettingsWindow::Instance()->hasOpen);
  WindowMgr::Instance().CloseWindow<SettingsWindow>();
  Frames(30);

  int galleries = 0;
  MainWindowHooks::Current().openBallsInfo = [&] { ++galleries; };
  Tap(Art().btnBalls);
  EXPECT_EQ(galleries, 1);

  // The second opening listens once, not twice: one press buys one runner.
  SetCoins(1e7);
  Refresh();
  // If the listeners of the first opening were still attached, a single tap would add two runners.
  const int runners = World().mHeroNum();
  Tap(Art().mFreeRunner->btnMain);
  EXPECT_EQ(World().mHeroNum(), runners + 1);
}

}  // namespace
}  // namespace pinloop::test
