/*
 * Presents one reward and pays it when its advert has been watched. OpenWindow stores the type,
 * counts the opening and lets Fill write the texts, icon and coin amount before the base class
 * opens the window; OnPreOpen and OnOpen then pop the panel in. From there OnAdClick copies the
 * offer into the advert's callback, which pays through PayReward, or OnClickClose gives the type
 * back to FlyMgr. FlyMgr and BufferMgr may both be absent, so each use tests for null.
 */
#include "ui/FlyRewardWindow.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "ui/FlyRewardArtWin.h"
#include "ui/ModelShowView.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"
#include "ui/ScriptLocalization.h"

namespace pinloop {

namespace {

void Show(engine::Component* widget, bool show) {
  if (widget != nullptr) widget->gameObject()->SetActive(show);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->text = value;
}

// Null when the flying bonus is switched off or has no manager yet, so callers must test the
// result.
FlyMgr* Fly() { return FlyMgr::IsEnabled && FlyMgr::HasInstance() ? FlyMgr::Instance() : nullptr; }
BufferMgr* Buffers() { return BufferMgr::HasInstance() ? BufferMgr::Instance() : nullptr; }

}  // namespace

void FlyRewardWindow::Open(FlyRewardType type) {
  if (FlyRewardWindow* window = Instance()) window->OpenWindow(type);
}

// The switch has no default case; a value outside the listed ones falls through to None.
CommonAdType FlyRewardWindow::AdKindOf(FlyRewardType type) {
  switch (type) {
    case FlyRewardType::AddHero: return CommonAdType::CommonAD_Fly_AddHero;
    case FlyRewardType::AutoCollect: return CommonAdType::CommonAD_Fly_AutoCollect;
    case FlyRewardType::Boost: return CommonAdType::CommonAD_Fly_Boost;
    case FlyRewardType::Coin: return CommonAdType::CommonAD_Fly_Coin;
    case FlyRewardType::Profit: return CommonAdType::CommonAD_Fly_Profit;
  }
  return CommonAdType::None;
}

void FlyRewardWindow::InitCtrl() { mFlyRewardArtWin = gameObject()->GetComponent<QvArt::FlyRewardArtWin>(); }

// The panel starts at scale zero so that it is not seen at full size before OnOpen grows it to 1
// over kPopTime, 0.3 seconds.
void FlyRewardWindow::OnPreOpen() {
  if (mFlyRewardArtWin != nullptr && mFlyRewardArtWin->bg != nullptr) {
    mFlyRewardArtWin->bg->transform().SetLocalScale(engine::Vector3::Zero());
  }
}

void FlyRewardWindow::OnOpen() {
  if (mFlyRewardArtWin != nullptr && mFlyRewardArtWin->bg != nullptr) {
    engine::TweenScale(mFlyRewardArtWin->bg->transform(), 1.0F, kPopTime);
  }
}

// CallInit stands before Fill because Fill does nothing while mFlyRewardArtWin is null. The
// counter goes up on each call, even if the window is already open: an advert asked for at opening
// 3 no longer matches once the window has been opened as 4.
void FlyRewardWindow::OpenWindow(FlyRewardType type) {
  CallInit();
  curRewardType = type;
  ++mOpening;
  Fill();
  BaseWindowWrapper::OpenWindow();
}

void FlyRewardWindow::Fill() {
  QvArt::FlyRewardArtWin* art = mFlyRewardArtWin;
  if (art == nullptr) return;
  // Resets to the plain icon layout, so the runner model of an earlier AddHero offer does not stay
  // visible under another reward. ShowHeroModel reverses this at the end when it applies.
  if (art->mContainerOfHeroModel != nullptr) art->mContainerOfHeroModel->SetActive(false);
  Show(art->imgIcon, true);
  Show(art->txtReward, curRewardType == FlyRewardType::Coin);
  Show(art->txtDesc, curRewardType != FlyRewardType::Coin);
  std::string icon;
  switch (curRewardType) {
    case FlyRewardType::AddHero:
      SetText(art->txtTitle, ScriptLocalization::Add());
      SetText(art->txtDesc, engine::Format(ScriptLocalization::Add__0__Level_Ball_(), FactoryMgr::CurMaxHeroLevel()));
      icon = art->Sprite_FLY_AddRunner;
      break;
    case FlyRewardType::AutoCollect:
      SetText(art->txtTitle, ScriptLocalization::Auto_Collect());
      // Without a BufferMgr the text is filled with 0 seconds; the Boost case does the same.
      SetText(art->txtDesc, engine::Format(ScriptLocalization::Auto_Collect_For__0__Secs_(),
                                           Buffers() != nullptr ? Buffers()->mRealMaxAutoCollectTime : 0.0F));
      icon = art->Sprite_FLY_AutoCollect;
      break;
    case FlyRewardType::Boost:
      SetText(art->txtTitle, ScriptLocalization::Boost());
      SetText(art->txtDesc, engine::Format(ScriptLocalization::SPEED_UP_FOR__0__SEC_(),
                                           Buffers() != nullptr ? Buffers()->mRealMaxBoostTime : 0.0F));
      icon = art->Sprite_FLY_Boost;
      break;
    case FlyRewardType::Coin: {
      SetText(art->txtTitle, ScriptLocalization::Free_Cash());
      const DataMgr& data = *DataMgr::Instance();
      // The amount is the base income per second times a random number of seconds: an income of 50
      // and a draw of 120 give 6000. It is drawn once and kept in reward, so the figure shown is
      // the figure paid. Other types leave reward as it was, and PayReward ignores it for them.
      reward = FactoryMgr::IncomeBasePerSec() *
               static_cast<double>(engine::Random::Range(data.FlyCashRewardMinSeconds, data.FlyCashRewardMaxSeconds));
      SetText(art->txtReward, Util::ShortStr(reward));
      icon = art->Sprite_FLY_Coin;
      break;
    }
    case FlyRewardType::Profit:
      SetText(art->txtTitle, ScriptLocalization::PROFIT());
      SetText(art->txtDesc,
              engine::Format(ScriptLocalization::PROFIT_X2_For__0__SEC_(), DataMgr::Instance()->MaxProfitSecs));
      icon = art->Sprite_FLY_profit;
      break;
  }
  if (art->imgIcon != nullptr) art->imgIcon->sprite = icon;
  // Comes after the icon is set because it may hide that icon; when the template has no model
  // container, the icon stays as the picture.
  if (curRewardType == FlyRewardType::AddHero) ShowHeroModel();
}

// Reads mFlyRewardArtWin without a check, so it may only be called once that is known to be set,
// as Fill makes sure.
void FlyRewardWindow::ShowHeroModel() {
  engine::GameObject* container = mFlyRewardArtWin->mContainerOfHeroModel;
  if (container == nullptr) return;
  container->SetActive(true);
  Show(mFlyRewardArtWin->imgIcon, false);
  if (FactoryMgr::CurMaxHeroLevel() != 0) {
    ObjectPool& pool = ObjectPool::Instance();
    // The model held from an earlier offer goes back to the pool before the next is taken, so this
    // window holds at most one.
    if (engine::GameObject* previous = mHeroModelOfAdBtn.Get()) pool.Recycle(previous, false);
    engine::GameObject* model = pool.GetGO(FactoryMgr::CurMaxHeroShowPrefab(), &container->transform(), true);
    mHeroModelOfAdBtn = model;
    if (model != nullptr) model->SetLayerRecursively(ModelShowView::kShowLayer);
    engine::KillTweens(container->transform());
  }
  if (engine::GameObject* model = mHeroModelOfAdBtn.Get()) {
    // A pooled model may still carry a scale tween from its last use, which would fight the new
    // one. It is stopped first, then the model grows from zero to 1; its size on screen is left to
    // the container's scale.
    engine::KillTweens(model->transform());
    model->transform().SetLocalScale(engine::Vector3::Zero());
    engine::TweenScale(model->transform(), 1.0F, kPopTime);
  }
}

// The listener ids are kept because ClearMsg needs them to remove exactly these two handlers.
void FlyRewardWindow::InitMsg() {
  if (mFlyRewardArtWin == nullptr) return;
  if (mFlyRewardArtWin->btnClose != nullptr) {
    mCloseListener = mFlyRewardArtWin->btnClose->onClick().AddListener([this] { OnClickClose(); });
  }
  if (mFlyRewardArtWin->btnSumit != nullptr) {
    mSubmitListener = mFlyRewardArtWin->btnSumit->onClick().AddListener([this] { OnAdClick(); });
  }
}

void FlyRewardWindow::ClearMsg() {
  if (mFlyRewardArtWin == nullptr) return;
  if (mFlyRewardArtWin->btnClose != nullptr) mFlyRewardArtWin->btnClose->onClick().RemoveListener(mCloseListener);
  if (mFlyRewardArtWin->btnSumit != nullptr) mFlyRewardArtWin->btnSumit->onClick().RemoveListener(mSubmitListener);
  mCloseListener = mSubmitListener = 0;
}

void FlyRewardWindow::OnAdClick() {
  engine::Log::Info("OnAdClick");
  // The reward may come after the window closed or opened again for another
  // offer: it pays the offer it was asked for and closes only that opening.
  const FlyRewardType type = curRewardType;
  const double coins = reward;
  // The start point of the coin flight is taken at the press, as the button may be gone when the
  // advert ends. Without a button the window's own position serves.
  const engine::Vector3 from = mFlyRewardArtWin != nullptr && mFlyRewardArtWin->btnSumit != nullptr
                                   ? mFlyRewardArtWin->btnSumit->transform().position()
                                   : transform().position();
  // A handle is captured instead of this because the window may be destroyed while the advert
  // runs. Payment does not need the window, as PayReward is static and works from the copied
  // values.
  const engine::Handle<FlyRewardWindow> self(this);
  const std::uint64_t opening = mOpening;
  DataMgr::Instance()->ShowRewardAD(AdKindOf(type), [type, coins, from, self, opening] {
    PayReward(type, coins, from);
    FlyRewardWindow* window = self.Get();
    // Closes the window only if it still exists, is open and is on the same opening. The payment
    // before and the CloseFlyBtn call after do not depend on this.
    if (window != nullptr && window->hasOpen && window->mOpening == opening) window->CloseWindow();
    if (FlyMgr* fly = Fly()) fly->CloseFlyBtn(type);
  });
}

void FlyRewardWindow::PayReward(FlyRewardType type, double coins, engine::Vector3 from) {
  switch (type) {
    case FlyRewardType::AddHero: EventManager::Broadcast(UIEventSummonHeroByAD{}); break;
    case FlyRewardType::AutoCollect:
      if (BufferMgr* buffers = Buffers()) buffers->OpenAutoCollect();
      break;
    case FlyRewardType::Boost:
      if (BufferMgr* buffers = Buffers()) buffers->OpenBoost();
      break;
    case FlyRewardType::Coin:
      // The flight and the payment are separate: for a reward of 6000, kFlyCoins asks for 20
      // sprites, while AddCoin receives the whole 6000 once.
      EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, from, kFlyCoins));
      CoinMgr::Instance()->AddCoin(coins);
      break;
    case FlyRewardType::Profit:
      if (BufferMgr* buffers = Buffers()) buffers->OpenProfitBuff(-1);
      break;
  }
}

void FlyRewardWindow::OnClickClose() {
  // The handle is reset after the model is given back, so the next ShowHeroModel does not recycle
  // the same object a second time. The advert route leaves the model in the handle for
  // ShowHeroModel to replace.
  if (engine::GameObject* model = mHeroModelOfAdBtn.Get()) ObjectPool::Instance().Recycle(model, true);
  mHeroModelOfAdBtn.Reset();
  CloseWindow();
  if (FlyMgr* fly = Fly()) fly->OpenFlyBtn(curRewardType);
}

}  // namespace pinloop
