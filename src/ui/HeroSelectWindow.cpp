/*
 * Runs a screen where one of several models is picked, with a draw that can replace the
 * preselected one. Opening fills the slots, selects the art's default index and enables OK, so the
 * player can confirm without a spin. The reward of an advert starts the spin, which LogicUpdate
 * advances frame by frame until it lands and stores the result in mSelecteIndex. OK is disabled
 * between the start of the spin and its landing, so OnOKClick broadcasts a settled index and not a
 * passing highlight.
 */
#include "ui/HeroSelectWindow.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/DataMgr.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/ModelShowView.h"
#include "ui/QvButton.h"

namespace pinloop {

HeroSelectWindow::HeroSelectWindow() = default;
HeroSelectWindow::~HeroSelectWindow() = default;

void HeroSelectWindow::InitCtrl() {
  engine::Log::Info("InitCtrl");
  mHeroSelectArtWin = gameObject()->GetComponent<QvArt::HeroSelectArtWin>();
  if (mHeroSelectArtWin == nullptr) return;
  for (QvArt::ModelShowArtView* art : mHeroSelectArtWin->mModelShowViews) {
    engine::Log::Info("InitCtrl xx");
    mModelShowViews.push_back(std::make_unique<ModelShowView>(art));
  }
}

void HeroSelectWindow::OpenWindow(int heroLV, const std::vector<std::string>& prefabs) {
  // Initialisation comes before the rest because the loops below need the slot views to exist.
  CallInit();
  engine::Log::Info(engine::Format("OpenWindow {0}", mModelShowViews.size()));
  mHeroLV = heroLV;
  // A spin cut short by the last closing does not carry over.
  mStartRandom = false;
  // A spin that was cut short has left OK disabled, so it is enabled again along with the reset.
  SetOKInteractable(true);
  // Extra models or extra slots are ignored: 4 prefabs for 3 slots fill 3, while 2 prefabs for 3
  // slots fill 2 and the third is cleared below.
  const std::size_t count = std::min(prefabs.size(), mModelShowViews.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::Log::Info(engine::Format("HeroSelectWindow:{0}=>{1}", i, prefabs[i]));
    mModelShowViews[i]->SetData(prefabs[i], static_cast<int>(i));
  }
  for (std::size_t i = count; i < mModelShowViews.size(); ++i) mModelShowViews[i]->ClearData();
  mShownCount = static_cast<int>(count);
  mSelecteIndex = mHeroSelectArtWin != nullptr ? mHeroSelectArtWin->mDefaultIndex : 0;
  SelectIndex(mSelecteIndex);
  FinalSelectIndex(mSelecteIndex);
  BaseWindowWrapper::OpenWindow();
}

void HeroSelectWindow::InitMsg() {
  if (mHeroSelectArtWin == nullptr) return;
  if (QvButton* ad = mHeroSelectArtWin->bntAD) mADListener = ad->onClick().AddListener([this] { OnBtnAD(); });
  if (QvButton* ok = mHeroSelectArtWin->btnOK) mOKListener = ok->onClick().AddListener([this] { OnOKClick(); });
}

void HeroSelectWindow::ClearMsg() {
  if (mHeroSelectArtWin == nullptr) return;
  if (QvButton* ad = mHeroSelectArtWin->bntAD) ad->onClick().RemoveListener(mADListener);
  if (QvButton* ok = mHeroSelectArtWin->btnOK) ok->onClick().RemoveListener(mOKListener);
  mADListener = mOKListener = 0;
}

void HeroSelectWindow::DestroyUI() { mModelShowViews.clear(); }

void HeroSelectWindow::SelectIndex(int index) {
  engine::Log::Info(engine::Format("OnSelected {0}", index));
  for (std::size_t i = 0; i < mModelShowViews.size(); ++i) {
    mModelShowViews[i]->mIsSelected(static_cast<int>(i) == index);
  }
}

void HeroSelectWindow::FinalSelectIndex(int index) {
  engine::Log::Info(engine::Format("FinalSelectIndex {0}", index));
  for (std::size_t i = 0; i < mModelShowViews.size(); ++i) {
    mModelShowViews[i]->mIsFinalSelected(static_cast<int>(i) == index);
  }
}

void HeroSelectWindow::OnBtnAD() {
  // The reward may come after the window was closed: then there is nothing to spin.
  DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_HeroSelect,
                                    DataMgr::WhileAlive(this, [](HeroSelectWindow& window) {
                                      if (window.hasOpen) window.OnReselect();
                                    }));
}

void HeroSelectWindow::OnReselect() {
  SetOKInteractable(false);
  mStartRandom = true;
  mPassTime = mCurPassTime = 0;
  mRandomInterval = mHeroSelectArtWin != nullptr ? mHeroSelectArtWin->mBaseRandomInterval : 0.04F;
  // No slot has index -1, so both marks go off everywhere. mSelecteIndex keeps the old choice,
  // which the final draw needs in order to avoid it.
  SelectIndex(-1);
  FinalSelectIndex(-1);
}

// The step interval grows with time, which slows the highlight: with a base of 0.04 and an mAccel
// of 0.1 it is 0.14 s after one second and 0.24 s after two. The end is tested only when a step is
// due, so the spin lands on the first step at or after RANDOM_TIME.
void HeroSelectWindow::LogicUpdate() {
  if (!mStartRandom || mHeroSelectArtWin == nullptr) return;
  const auto dt = static_cast<float>(engine::Time::deltaTime());
  mPassTime += dt;
  mCurPassTime += dt;
  mRandomInterval += mHeroSelectArtWin->mAccel * dt;
  if (mCurPassTime < mRandomInterval) return;
  // Subtracting keeps the overshoot for the next step: 0.06 s gathered against an interval of 0.05
  // leaves 0.01.
  mCurPassTime -= mRandomInterval;
  if (mPassTime >= mHeroSelectArtWin->RANDOM_TIME) {
    const int i = RandomIndex(true);
    SelectIndex(i);
    FinalSelectIndex(i);
    // Stored only after the draw, since RandomIndex(true) compares against the previous choice.
    mSelecteIndex = i;
    mStartRandom = false;
    SetOKInteractable(true);
  } else {
    const int i = RandomIndex(false);
    engine::Log::Info(engine::Format("randomIndex:{0}", i));
    SelectIndex(i);
  }
}

// With RANGE 3 and 2 models shown the result is 2. The floor of 1 keeps the modulo in RandomIndex
// from dividing by zero.
int HeroSelectWindow::DrawRange() const {
  int range = mHeroSelectArtWin != nullptr ? mHeroSelectArtWin->RANGE : 1;
  if (mShownCount > 0) range = std::min(range, mShownCount);
  return std::max(range, 1);
}

// A draw that hits the previous choice moves on one slot and wraps: with range 3, previous 2 and r
// 2 the result is (2 + 1) % 3 = 0. With a range of 1 there is no other slot and 0 comes back
// again.
int HeroSelectWindow::RandomIndex(bool ignoreSlected) const {
  const int range = DrawRange();
  const int r = engine::Random::Range(0, range);
  if (ignoreSlected && r == mSelecteIndex) return (r + 1) % range;
  return r;
}

void HeroSelectWindow::OnOKClick() {
  for (const auto& view : mModelShowViews) view->ClearData();
  EventManager::Broadcast(UIEventHeroSelected(mHeroLV, mSelecteIndex));
  CloseWindow();
}

void HeroSelectWindow::SetOKInteractable(bool interactable) {
  if (mHeroSelectArtWin != nullptr && mHeroSelectArtWin->btnOK != nullptr) {
    mHeroSelectArtWin->btnOK->SetInteractable(interactable);
  }
}

}  // namespace pinloop
