/*
 * Fills one gallery row for a level and handles its two buttons. SetData attaches the listeners
 * and picks the locked or unlocked look; an unlocked row borrows a model from the object pool and
 * keeps it in a handle until it is replaced or ClearData returns it. The free-runner reward is
 * booked on the world that was current at the press, and the row is redrawn afterwards only if it
 * still shows that world and level.
 */
#include "ui/BallsInfoView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ui/Text.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/HeroInfo.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "ui/BallsInfoWindow.h"
#include "ui/HeroLookChoice.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/HeroSelectWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"
#include "ui/ScriptLocalization.h"

namespace pinloop {

namespace {

// The user-interface drawing layer of a gallery model.
constexpr int kShowLayer = 5;

FactoryInfo* CurWorld() {
  return FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
}

void Show(engine::GameObject* object, bool show) {
  if (object != nullptr) object->SetActive(show);
}

void Show(engine::Component* widget, bool show) {
  if (widget != nullptr) widget->gameObject()->SetActive(show);
}

void SetText(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->text = std::move(value);
}

// Falls back to the range of a default-built HeroSelectArtWin when the window or its art part is
// absent.
int LookRange() {
  HeroSelectWindow* window = HeroSelectWindow::Instance();
  if (window != nullptr) window->CallInit();
  return window != nullptr && window->mHeroSelectArtWin != nullptr ? window->mHeroSelectArtWin->RANGE
                                                                   : QvArt::HeroSelectArtWin{}.RANGE;
}

}  // namespace

// A cloned row must point at its own texts, buttons and holders, or it would write into those of
// the row it was copied from.
void BallsInfoView::RemapReferences(const engine::CloneMap& map) {
  mCountTxt = map.Map(mCountTxt);
  mPriceTxt = map.Map(mPriceTxt);
  mLock = map.Map(mLock);
  mUnlock = map.Map(mUnlock);
  mBtnAd = map.Map(mBtnAd);
  mBtnLook = map.Map(mBtnLook);
  mLevelTxt = map.Map(mLevelTxt);
  // A copy starts without a model and without listeners.
  mModelHandle.Reset();
  mAdListener = mLookListener = 0;
}

void BallsInfoView::SetData(int level) {
  mLevel = level;
  // The window calls SetData at every opening, so old listeners go first; otherwise one press
  // would run the handler several times.
  Unsubscribe();
  if (mBtnAd != nullptr) mAdListener = mBtnAd->onClick().AddListener([this] { OnBtnAD(); });
  if (mBtnLook != nullptr) mLookListener = mBtnLook->onClick().AddListener([this] { OnBtnLook(); });
  SetText(mLevelTxt, "Lv." + std::to_string(level));
  FactoryInfo* world = CurWorld();
  if (world == nullptr) {
    SetText(mCountTxt, "0");
    Locked();
    return;
  }
  const int n = world->GetHeroNumByLevel(level);
  SetText(mCountTxt, std::to_string(n));
  // Locked needs both: none owned and the highest level still below this one. With a highest level
  // of 6, level 4 stays unlocked even at a count of 0; with 3 it is locked.
  if (n == 0 && world->CurMaxHeroLevel() < level) {
    Locked();
  } else {
    Unlocked(level);
  }
}

// A model already borrowed is hidden with its holder, not returned; ShowModel or ClearData does
// that later.
void BallsInfoView::Locked() {
  Show(mLock, true);
  Show(mUnlock, false);
  SetText(mPriceTxt, "?");
  Show(mBtnAd, false);
  Show(mBtnLook, false);
}

void BallsInfoView::Unlocked(int level) {
  // Must come before RefreshCount, which reads whether mUnlock is active to decide on the look
  // button.
  ShowModel(level);
  FactoryInfo* world = CurWorld();
  if (world == nullptr) return;
  SetText(mPriceTxt, "+" + Util::ShortStr(HeroInfo::GetUnitPrice(level, world->RefFactoryID())));
  // The advert button shows only while this level's reward in this world is unclaimed.
  Show(mBtnAd, !world->HeroLevel2RewardKey(level).Val());
  RefreshCount(*world);
}

void BallsInfoView::ShowModel(int level) {
  Show(mLock, false);
  Show(mUnlock, true);
  if (mUnlock == nullptr) return;
  if (engine::GameObject* old = mModelHandle.Get()) {
    // The handle is emptied before the model goes back, so the row never refers to a pooled
    // object, even if no new model is found below.
    mModelHandle.Reset();
    ObjectPool::Instance().Recycle(old, true);
  }
  FactoryInfo* world = CurWorld();
  if (world == nullptr) return;
  // The look the player chose for this level, the world's own by default.
  const std::string name = HeroLookChoice::Instance().ShowPrefab(world->RefFactoryID(), level);
  const std::string folder = DataMgr::HasInstance() ? DataMgr::Instance()->ProjectResPath("ShowHero") : "ShowHero";
  engine::GameObject* model = ObjectPool::Instance().Get(folder, name, &mUnlock->transform(), true);
  // Without a model the row still shows as unlocked, with its price and count.
  if (model == nullptr) return;
  const BallsInfoWindow* window = gameObject()->GetComponentInParent<BallsInfoWindow>(true);
  const float scale = window != nullptr ? window->mModelScaleMul : BallsInfoWindow::kDefaultModelScaleMul;
  model->transform().SetLocalPosition(engine::Vector3::Zero());
  model->transform().SetLocalEulerAngles(window != nullptr ? window->mModelEulerAngles : engine::Vector3::Zero());
  model->transform().SetLocalScale({scale, scale, scale});
  model->SetLayerRecursively(kShowLayer);
  mModelHandle = model;
}

void BallsInfoView::OnBtnAD() {
  FactoryInfo* world = CurWorld();
  if (world == nullptr) return;
  // A full world could not take the runner: refuse before the advert, not after it.
  if (!world->CanADSummonUp().mSuccess) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(ScriptLocalization::Msg_CheckFailed());
    return;
  }
  // World and level are copied now, since the player may change world, or the row its level,
  // before the advert ends.
  const int facID = world->RefFactoryID();
  const int level = mLevel;
  DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_Runner,
                                    [handle = engine::Handle<BallsInfoView>(this), facID, level] {
                                      // The runner is the world's, whether or not the gallery is still there.
                                      if (!FactoryDataMgr::HasInstance()) return;
                                      // Looked up by id, as another world may be current by now.
                                      FactoryInfo* claimed = FactoryDataMgr::Instance()->FactoryOfID(facID);
                                      if (claimed == nullptr) return;
                                      BoolCfgKey& key = claimed->HeroLevel2RewardKey(level);
                                      // Two adverts started before the first reward pay one runner.
                                      if (key.Val()) return;
                                      // The flag is set only after the runner was really granted,
                                      // so a failed grant leaves the reward open for another try.
                                      if (claimed->OnSuccessUpSummon(level, true) == nullptr) return;
                                      key.Val(true);
                                      // The handle gives null once the row is destroyed, and a row
                                      // that now shows another level is left alone.
                                      if (BallsInfoView* view = handle.Get(); view != nullptr && view->mLevel == level)
                                        view->OnFreeRunner(facID, level);
                                    });
}

// Changes the display only; the runner and the claimed flag were already settled in the advert
// callback. Does nothing when another world is current.
void BallsInfoView::OnFreeRunner(int facID, int level) {
  FactoryInfo* world = CurWorld();
  if (world == nullptr || world->RefFactoryID() != facID || level != mLevel) return;
  Show(mBtnAd, false);
  RefreshCount(*world);
}

void BallsInfoView::OnBtnLook() {
  if (FactoryInfo* world = CurWorld()) HeroLookChoice::Instance().Offer(*world, mLevel);
}

void BallsInfoView::RefreshCount(const FactoryInfo& world) {
  const int n = world.GetHeroNumByLevel(mLevel);
  SetText(mCountTxt, std::to_string(n));
  if (mBtnLook == nullptr) return;
  // A row without an unlock holder counts as unlocked.
  const bool unlocked = mUnlock != nullptr ? mUnlock->activeSelf() : true;
  Show(mBtnLook, unlocked && HeroLookChoice::Instance().CanChoose(world, mLevel, LookRange()));
}

void BallsInfoView::Unsubscribe() {
  if (mBtnAd != nullptr) mBtnAd->onClick().RemoveListener(mAdListener);
  if (mBtnLook != nullptr) mBtnLook->onClick().RemoveListener(mLookListener);
  mAdListener = mLookListener = 0;
}

// Also drops the listeners, so the buttons stay dead until the next SetData. Calling it without a
// model is harmless, as it returns before the pool is used.
void BallsInfoView::ClearData() {
  Unsubscribe();
  engine::GameObject* model = mModelHandle.Get();
  mModelHandle.Reset();
  if (model == nullptr) return;
  // Back on the default layer and at scale 1, as the next user of the model expects.
  model->SetLayerRecursively(0);
  model->transform().SetLocalScale(engine::Vector3::One());
  ObjectPool::Instance().Recycle(model, true);
}

}  // namespace pinloop
