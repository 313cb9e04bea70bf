/*
 * Drives the main screen: it redraws the widgets from the current world, the buffs and the flying
 * offers, and hands button presses to the managers that act on them. LogicUpdate ticks a countdown
 * whose callback, FixedLogicUpdate, is the full refresh; events and purchases trigger narrower
 * refreshes in between. InitMsg collects the button subscriptions in mClicks and mBtnEvents, and
 * ClearMsg has to release them while the FreeBtn objects still exist. Managers are looked up at
 * each use, and a missing one leads to a skipped refresh or a hidden widget.
 */
#include "ui/MainWindow.h"

#include <algorithm>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CountDown.h"
#include "framework/EventManager.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "services/ServiceHooks.h"
#include "ui/FreeBtn.h"
#include "ui/FreeBtnArtView.h"
#include "ui/MainWindowHooks.h"
#include "ui/MergeMainArtWin.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"
#include "ui/SettingsWindow.h"
#include "ui/TimeBtnArtView.h"
#include "ui/TimeProgressArtView.h"
#include "ui/WindowMgr.h"

namespace pinloop {

namespace {

FactoryDataMgr* Worlds() { return FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance() : nullptr; }

FactoryInfo* CurrentWorld() {
  FactoryDataMgr* worlds = Worlds();
  return worlds != nullptr ? worlds->CurFactoryInfo() : nullptr;
}

BufferMgr* Buffs() { return BufferMgr::HasInstance() ? BufferMgr::Instance() : nullptr; }

// Null when the service is switched off or not created, so callers treat both like an offer that
// is not running.
const FlyBtnLogic* FlyLogic(FlyRewardType type) {
  if (!FlyMgr::IsEnabled || !FlyMgr::HasInstance()) return nullptr;
  return FlyMgr::Instance()->GetFlyBtnLogic(type);
}

// Without offer logic the time left is 0, which SetLeftTime takes as the sign to hide the button.
float FlyLeftTime(FlyRewardType type) {
  const FlyBtnLogic* logic = FlyLogic(type);
  return logic != nullptr ? logic->mFlyBtnLeftTime() : 0.0F;
}

// A share of a duration for a fill; nothing to show of an empty duration.
float Share(float left, float whole) { return whole > 0 ? left / whole : 0.0F; }

void SetTimer(QvArt::TimeProgressArtView* view, float left, float whole) {
  if (view == nullptr) return;
  Hud::Show(view, true);
  if (view->txtLeftTime != nullptr) view->txtLeftTime->text = Util::GetTimeDesc(left, true);
  if (view->imgProgress != nullptr) view->imgProgress->SetFillAmount(Share(left, whole));
}

// The common path of the purchase buttons: the check, the price and the advert type go to the
// FreeBtn together, so its state is set from one consistent reading of the world.
void RefreshPurchase(FreeBtn* button, const CheckResult& check, double cost, CommonAdType adType) {
  if (button == nullptr) return;
  Hud::Show(button->txtSubDesc(), false);
  button->RefreshAD(check, cost, adType);
}

}  // namespace

MainWindow::MainWindow() = default;
// The listeners capture this, so they must not outlive the window. After DestroyUI the call does
// nothing, because mSubscribed is already false.
MainWindow::~MainWindow() { ClearMsg(); }

void MainWindow::InitCtrl() {
  mMergeMainArtWin = gameObject()->GetComponent<QvArt::MergeMainArtWin>();
  if (mMergeMainArtWin != nullptr) {
    QvArt::MergeMainArtWin& art = *mMergeMainArtWin;
    mFreeIncome = std::make_unique<FreeBtn>(art.mFreeIncome);
    mFreeLayout = std::make_unique<FreeBtn>(art.mFreeLayout);
    mFreeRunner = std::make_unique<FreeBtn>(art.mFreeRunner);
    mFreeMerge = std::make_unique<FreeBtn>(art.mFreeMerge);
    mFreePin = std::make_unique<FreeBtn>(art.mFreePin);
    // Hidden until RefreshWorldBtn decides otherwise. In the old mode no refresh shows it, so it
    // stays hidden there.
    Hud::Show(art.mBtnUnlock, false);
  }
  mCountDown = std::make_unique<CountDown>(kRefreshSecs, [this] { FixedLogicUpdate(); }, "");
}

void MainWindow::Listen(QvButton* button, void (MainWindow::*action)()) {
  // The link stored in mClicks owns the subscription; clearing the vector detaches the button.
  if (button != nullptr) mClicks.emplace_back(button, [this, action] { (this->*action)(); });
}

void MainWindow::Subscribe(FreeBtn* button, void (MainWindow::*action)(bool)) {
  if (button == nullptr) return;
  // The raw button pointer is kept beside the id because ClearMsg needs both to unsubscribe. The
  // FreeBtn must therefore still be alive when ClearMsg runs.
  mBtnEvents.emplace_back(button, button->mCommonEvent.Add([this, action](bool isAD) { (this->*action)(isAD); }));
}

void MainWindow::InitMsg() {
  // A second call without a ClearMsg between would add the listeners twice, and one press would
  // then act twice.
  if (mSubscribed) return;
  mSubscribed = true;
  EventManager::AddListener<&MainWindow::OnProfitBuffChange>(this);
  EventManager::AddListener<&MainWindow::OnShowFlyBtn>(this);
  EventManager::AddListener<&MainWindow::OnRVLoadSucceed>(this);
  Send::RegisterMsg<&MainWindow::OnFactorChange>(SendType::FactoryChange, this);
  // Leaving here still counts as subscribed, so ClearMsg removes the event and message listeners
  // added above.
  if (mMergeMainArtWin == nullptr) return;
  const QvArt::MergeMainArtWin& art = *mMergeMainArtWin;
  Listen(art.btnSttings, &MainWindow::OnOpenSettings);
  const std::pair<QvArt::TimeBtnArtView*, FlyRewardType> offers[] = {
      {art.btnCoins, FlyRewardType::Coin},
      {art.btnBoost, FlyRewardType::Boost},
      {art.btnAddHero, FlyRewardType::AddHero},
      {art.btnProfit, FlyRewardType::Profit},
  };
  for (const auto& [view, type] : offers) {
    if (view == nullptr || view->btnMain == nullptr) continue;
    // The offer type is copied into the lambda, as the offers array is local and gone before the
    // first click.
    mClicks.emplace_back(view->btnMain, [this, type = type] { OpenFlyReward(type); });
  }
  Listen(art.btnPre, &MainWindow::OnBtnPreClick);
  Listen(art.btnNext, &MainWindow::OnBtnNextClick);
  FactoryDataMgr* worlds = Worlds();
  // The unlock button is wired in the new mode only, matching RefreshWorldBtn, which shows it only
  // there.
  if (worlds != nullptr && !worlds->mTuning.mUseOldMode) Listen(art.mBtnUnlock, &MainWindow::OnUnlockFac);
  Subscribe(mFreeLayout.get(), &MainWindow::OnLayout);
  Subscribe(mFreeRunner.get(), &MainWindow::OnRunner);
  Subscribe(mFreeMerge.get(), &MainWindow::OnMerge);
  Subscribe(mFreePin.get(), &MainWindow::OnAddPin);
  Listen(art.btnBalls, &MainWindow::OnOpenBallsInfoWindow);
}

void MainWindow::ClearMsg() {
  if (!mSubscribed) return;
  mSubscribed = false;
  EventManager::RemoveListener<&MainWindow::OnProfitBuffChange>(this);
  EventManager::RemoveListener<&MainWindow::OnShowFlyBtn>(this);
  EventManager::RemoveListener<&MainWindow::OnRVLoadSucceed>(this);
  // Send may be gone before this window at teardown, and then there is nothing left to unregister
  // from.
  if (Send::HasInstance()) Send::UnregisterMsg<&MainWindow::OnFactorChange>(SendType::FactoryChange, this);
  // Destroying the links removes their click listeners.
  mClicks.clear();
  for (const auto& [button, id] : mBtnEvents) button->mCommonEvent.Remove(id);
  mBtnEvents.clear();
}

void MainWindow::DestroyUI() { ClearMsg(); }

void MainWindow::OnPreOpen() {
  FactoryDataMgr* worlds = Worlds();
  if (mMergeMainArtWin != nullptr) {
    // The periodic refresh does not touch the settings button, so a change of this tuning value
    // shows at the next opening.
    Hud::Show(mMergeMainArtWin->btnSttings, worlds != nullptr && worlds->mTuning.mSettingsOpen);
  }
  // Refreshing at once keeps the window from showing old values until the countdown first fires.
  FixedLogicUpdate();
}

void MainWindow::LogicUpdate() {
  // The countdown stands still while the window is inactive, so a hidden screen costs no
  // refreshes.
  if (mCountDown != nullptr && gameObject()->activeInHierarchy()) mCountDown->Tick();
}

void MainWindow::FixedLogicUpdate() {
  RefreshTop();
  RefreshSpeedBuff();
  RefreshProfitBuff();
  RefreshFlyBtns();
  RefreshAddHeroByAD();
  RefreshWorldBtn();
  RefreshLayout();
  RefreshRunner();
  RefreshMerge();
  RefreshAddPin();
}

// Fills the row of income labels with consecutive worlds, starting up to two before the current
// one. Locked worlds and numbers past the last world leave their slot hidden.
void MainWindow::RefreshTop() {
  FactoryDataMgr* worlds = Worlds();
  if (mMergeMainArtWin == nullptr || worlds == nullptr) return;
  const auto& texts = mMergeMainArtWin->IncomePerSecTxtList;
  const auto& images = mMergeMainArtWin->IncomePerSecImgList;
  const int cur = worlds->CurFacID();
  // World numbers start at 1: current world 5 gives a first of 3, while worlds 1, 2 and 3 all give
  // 1. The 64-bit type keeps cur - 2 and first + j from overflowing.
  const std::int64_t first = std::max<std::int64_t>(static_cast<std::int64_t>(cur) - 2, 1);
  // The shortest of the two art lists and the memo slots sets the limit, so no index below runs
  // past any of them.
  const int slots = static_cast<int>(std::min({texts.size(), images.size(), std::size_t{kIncomeSlots}}));
  for (int j = 0; j < slots; ++j) {
    engine::ui::Image* image = images[static_cast<std::size_t>(j)];
    if (image == nullptr) continue;
    const std::int64_t id = first + j;
    // Beyond the last world number there is no world to show.
    FactoryInfo* world = id <= worlds->MaxFactoryID ? worlds->FactoryOfID(static_cast<int>(id)) : nullptr;
    if (world == nullptr || !world->IsUnlock()) {
      Hud::Show(image, false);
      continue;
    }
    Hud::Show(image, true);
    const double income = world->IncomePerSec();
    // Each slot has its own memo, so an unchanged income is not formatted again. The variant is a
    // constant 0 because this text has decimals whatever the player's setting.
    mIncomeLabels[static_cast<std::size_t>(j)].Show(texts[static_cast<std::size_t>(j)], income, 0,
                                                    [income] { return Util::ShortStr(income, true, false) + "/S"; });
    // The slot objects of the other unlocked worlds stay active, but only the current world's
    // image is enabled, which marks it in the row.
    image->SetEnabled(id == cur);
  }
}

void MainWindow::RefreshSpeedBuff() {
  if (mMergeMainArtWin == nullptr) return;
  BufferMgr* buffs = Buffs();
  if (buffs == nullptr || !buffs->BoostOpen()) {
    Hud::Show(mMergeMainArtWin->mSpeedTopBuffView, false);
    return;
  }
  // The fill is the time left over the longest boost time: 30 s of 120 s gives 0.25, and a maximum
  // of 0 gives an empty bar.
  SetTimer(mMergeMainArtWin->mSpeedTopBuffView, buffs->GetBoostTime(), buffs->mRealMaxBoostTime);
}

void MainWindow::RefreshProfitBuff() {
  if (mMergeMainArtWin == nullptr) return;
  BufferMgr* buffs = Buffs();
  // A multiplier of exactly 1 changes no income, so it counts as no buff and the timer is hidden.
  if (buffs == nullptr || buffs->QueryProfitMulti() == 1.0F) {
    Hud::Show(mMergeMainArtWin->mProfitTopBuffView, false);
    return;
  }
  SetTimer(mMergeMainArtWin->mProfitTopBuffView, buffs->QueryProfitMultiTime(), buffs->mRealMaxProfitSecs());
}

void MainWindow::RefreshFlyBtns() {
  if (mMergeMainArtWin == nullptr) return;
  const QvArt::MergeMainArtWin& art = *mMergeMainArtWin;
  SetLeftTime(art.btnCoins, FlyLeftTime(FlyRewardType::Coin));
  SetLeftTime(art.btnBoost, FlyLeftTime(FlyRewardType::Boost));
  SetLeftTime(art.btnAddHero, FlyLeftTime(FlyRewardType::AddHero));
  SetLeftTime(art.btnProfit, FlyLeftTime(FlyRewardType::Profit));
}

void MainWindow::SetLeftTime(QvArt::TimeBtnArtView* artView, float secs) {
  if (artView == nullptr) return;
  if (secs == 0) {
    Hud::Show(artView, false);
    return;
  }
  Hud::Show(artView, true);
  if (artView->txtLeftTime != nullptr) artView->txtLeftTime->text = Util::GetTimeDesc(secs, true);
}

// Shows the highest runner's model on the add-runner offer. As this runs on every refresh, the
// level and path of the last model are remembered and an unchanged pair returns early without
// touching the pool.
void MainWindow::RefreshAddHeroByAD() {
  if (mMergeMainArtWin == nullptr || mMergeMainArtWin->mContainerOfHeroModel == nullptr) return;
  const FlyBtnLogic* logic = FlyLogic(FlyRewardType::AddHero);
  if (logic == nullptr || !logic->IsShowFlyBtn) return;
  const int level = FactoryMgr::CurMaxHeroLevel();
  const std::string path = FactoryMgr::CurMaxHeroShowPrefab();
  // The path is compared as well as the level, so a different model for the same level is also
  // picked up.
  if (level == mMaxHeroLVOfAdBtn && path == mHeroModelPathOfAdBtn) return;
  mMaxHeroLVOfAdBtn = level;
  mHeroModelPathOfAdBtn = path;
  ObjectPool& pool = ObjectPool::Instance();
  // The old model goes back before the new one is fetched. It is held by a handle, so one
  // destroyed in the meantime is skipped.
  if (engine::GameObject* old = mHeroModelOfAdBtn.Get(); old != nullptr) pool.Recycle(old, false);
  engine::Transform* container = mMergeMainArtWin->mContainerOfHeroModel;
  engine::GameObject* model = pool.GetGO(path, container, true);
  mHeroModelOfAdBtn = model;
  if (model != nullptr) {
    model->SetLayerRecursively(kUILayer);
    // The position, rotation and scale are set explicitly so that the model does not depend on
    // what the pooled object carried before.
    model->transform().SetLocalPosition(engine::Vector3::Zero());
    model->transform().SetLocalRotation(engine::Quaternion::Identity());
    model->transform().SetLocalScale(engine::Vector3::One());
  }
  // Running tweens are stopped before the rotation is reset; otherwise they would go on turning
  // the container from their own values.
  engine::KillTweens(*container);
  container->SetLocalRotation(engine::Quaternion::Identity());
}

void MainWindow::RefreshWorldBtn() {
  FactoryDataMgr* worlds = Worlds();
  if (mMergeMainArtWin == nullptr || worlds == nullptr) return;
  const QvArt::MergeMainArtWin& art = *mMergeMainArtWin;
  Hud::Show(art.btnPre, worlds->IsShowPre());
  const bool showNext = worlds->IsShowNext();
  const int cur = worlds->CurFacID();
  if (!worlds->mTuning.mUseOldMode) {
    const bool showUnlock = worlds->IsShowUnlock();
    // Next and unlock exclude each other in the new mode: while the unlock button is shown, next
    // is hidden even if IsShowNext holds.
    Hud::Show(art.btnNext, showNext && !showUnlock);
    Hud::Show(art.NextRedPoint, false);
    Hud::Show(art.mBtnUnlock, showUnlock);
    if (showUnlock) {
      // The button stays visible with its price when the check fails and merely stops taking
      // presses.
      Hud::SetInteractable(art.mBtnUnlock, worlds->CanUnlockByGlobal(cur + 1).mSuccess);
      if (art.mTxtUnlockCost != nullptr) {
        art.mTxtUnlockCost->text = Util::ShortStr(worlds->UnlockCost(cur + 1), DataMgr::Instance()->mShowDecimal, false);
      }
    }
    return;
  }
  Hud::Show(art.btnNext, showNext);
  bool redPoint = false;
  if (showNext) {
    FactoryInfo* world = worlds->CurFactoryInfo();
    FactoryInfo* next = worlds->FactoryOfID(cur + 1);
    // In the old mode the red point needs a completed current world and a next world that exists
    // and is still locked; it goes away once that world is unlocked.
    redPoint = world != nullptr && world->IsCompleted() && next != nullptr && !next->IsUnlock();
  }
  Hud::Show(art.NextRedPoint, redPoint);
}

void MainWindow::RefreshLayout() {
  FactoryInfo* world = CurrentWorld();
  if (world == nullptr) return;
  RefreshPurchase(mFreeLayout.get(), world->CanUpLayout(), world->UpLayoutCost(), CommonAdType::CommonAD_Size);
}

void MainWindow::RefreshRunner() {
  FactoryInfo* world = CurrentWorld();
  if (world == nullptr) return;
  RefreshPurchase(mFreeRunner.get(), world->CanSummonUp(), world->SummonTimesUpCost(), CommonAdType::CommonAD_Runner);
}

void MainWindow::RefreshMerge() {
  FactoryInfo* world = CurrentWorld();
  if (world == nullptr || mFreeMerge == nullptr) return;
  const CheckResult check = world->CanMergeHero();
  // An invalid condition hides the whole button. Other failures keep it visible and pass the check
  // on, so the FreeBtn can show its state.
  if (check.mCheckStatus == CheckStatus::Fail_InvalidCondition) {
    Hud::Show(mFreeMerge->gameObject(), false);
    return;
  }
  Hud::Show(mFreeMerge->gameObject(), true);
  RefreshPurchase(mFreeMerge.get(), check, world->MergeHeroCost(), CommonAdType::CommonAD_Merge);
}

void MainWindow::RefreshAddPin() {
  FactoryInfo* world = CurrentWorld();
  if (world == nullptr) return;
  RefreshPurchase(mFreePin.get(), world->CanAddPin(), world->mAddPinCost(), CommonAdType::CommonAD_Income);
}

void MainWindow::OnProfitBuffChange(const LGEventProfitOpen& e) {
  // The profit offer gives way as soon as a profit buff opens and returns when it closes; the next
  // RefreshFlyBtns sets it again from the offer's time left.
  if (mMergeMainArtWin != nullptr) Hud::Show(mMergeMainArtWin->btnProfit, !e.mIsOpen);
  RefreshProfitBuff();
}

void MainWindow::OnShowFlyBtn(const LGEventShowFlyBtn& /*e*/) {
  RefreshFlyBtns();
  RefreshAddHeroByAD();
}

// A newly loaded advert can change what the purchase buttons offer, so the four that are given an
// advert type are refreshed without waiting for the countdown.
void MainWindow::OnRVLoadSucceed(const LGRVLoadSucceed& /*e*/) {
  RefreshLayout();
  RefreshRunner();
  RefreshMerge();
  RefreshAddPin();
}

void MainWindow::OpenFlyReward(FlyRewardType type) {
  // The popup is opened through a hook that may be unset; the press is then only logged.
  const auto& open = ServiceHooks::Current().openFlyReward;
  if (open) {
    open(type);
  } else {
    engine::Log::Warning("MainWindow no reward popup for " + std::string(EnumName(type)));
  }
}

void MainWindow::OnOpenSettings() { WindowMgr::Instance().OpenWindow<SettingsWindow>(); }

void MainWindow::OnBtnPreClick() {
  if (FactoryDataMgr* worlds = Worlds()) worlds->NextFactor(false);
}

void MainWindow::OnBtnNextClick() {
  if (FactoryDataMgr* worlds = Worlds()) worlds->NextFactor(true);
}

void MainWindow::OnUnlockFac() {
  FactoryDataMgr* worlds = Worlds();
  // The step to cur + 1 must stay within the worlds: with a MaxFactoryID of 10, world 10 has
  // nothing after it to unlock.
  if (worlds == nullptr || worlds->CurFacID() >= worlds->MaxFactoryID) return;
  worlds->TryUnlockByGlobal(worlds->CurFacID() + 1);
  worlds->NextFactor(true);
}

void MainWindow::OnFactorChange(const MsgArgs& /*args*/) {
  // Nearly every widget depends on the current world, so a change redraws them all at once and not
  // at the next countdown.
  FixedLogicUpdate();
  RefreshWorldBtn();
}

// An advert may end after the world changed or reached its limit meanwhile:
// the free upgrades trust their caller, so the limits are asked again here.
void MainWindow::OnLayout(bool isAD) {
  if (FactoryInfo* world = CurrentWorld()) {
    if (!isAD) {
      world->UpLayout();
    } else if (world->CanADUpLayout().mSuccess) {
      world->OnSuccessUpLayout();
    }
  }
  // Refreshed whatever the outcome, so the button shows the new price or limit straight after the
  // press.
  RefreshLayout();
}

void MainWindow::OnRunner(bool isAD) {
  if (FactoryInfo* world = CurrentWorld()) {
    if (isAD) {
      world->OnSuccessUpSummon(0, true);
    } else {
      world->UpSummon();
    }
  }
  RefreshRunner();
}

void MainWindow::OnMerge(bool isAD) {
  if (FactoryInfo* world = CurrentWorld()) {
    if (isAD) {
      world->OnSuccessMergeHero();
    } else {
      world->MergeHero();
    }
  }
  // A merge can use up the runners it needs, and this refresh then hides the button at once if the
  // condition no longer holds.
  RefreshMerge();
}

void MainWindow::OnAddPin(bool isAD) {
  // The world is looked up when the press or advert is reported, so the pin goes to the world that
  // is current at that moment.
  if (FactoryInfo* world = CurrentWorld()) {
    if (!isAD) {
      world->AddPin();
    } else if (world->CanADAddPin().mSuccess) {
      world->OnSuccessAddPin();
    }
  }
  RefreshAddPin();
}

void MainWindow::OnOpenBallsInfoWindow() {
  // As with the reward popup, the gallery is reached through an optional hook, and without one the
  // press has no effect beyond the log.
  const auto& open = MainWindowHooks::Current().openBallsInfo;
  if (open) {
    open();
  } else {
    engine::Log::Info("MainWindow OnOpenBallsInfoWindow: no gallery yet");
  }
}

}  // namespace pinloop
