/*
 * Fills and runs the popup for a new runner level. The static Open goes through the window's
 * instance; OpenWindow sets the model and the price before the base class opens the window.
 * InitMsg and ClearMsg attach and detach the two button handlers by listener id. Both handlers
 * clear the shown model before closing, and OnMore then asks for a rewarded advert whose reward
 * goes out as an event.
 */
#include "ui/NewFloorGetMoreWindow.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "ui/ModelShowView.h"
#include "ui/NewFloorGetMoreArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {

// Defined here because the unique_ptr member needs the complete ModelShowView type, which the
// header only declares.
NewFloorGetMoreWindow::NewFloorGetMoreWindow() = default;
NewFloorGetMoreWindow::~NewFloorGetMoreWindow() = default;

void NewFloorGetMoreWindow::Open(int level, const std::string& prefabPath, double unitPrice, bool showAD) {
  if (NewFloorGetMoreWindow* window = Instance()) window->OpenWindow(level, prefabPath, unitPrice, showAD);
}

void NewFloorGetMoreWindow::InitCtrl() {
  mNewFloorArtWin = gameObject()->GetComponent<QvArt::NewFloorGetMoreArtWin>();
  if (mNewFloorArtWin != nullptr) mModelShowView = std::make_unique<ModelShowView>(mNewFloorArtWin->mModelShowView);
}

void NewFloorGetMoreWindow::OpenWindow(int level, const std::string& prefabPath, double unitPrice, bool showAD) {
  // Has to come before the widgets are used: until InitCtrl has run, both pointers tested below
  // are null and the popup would open without its model and price.
  CallInit();
  mShowAD = showAD;
  mHeroLV = level;
  if (mModelShowView) {
    mModelShowView->SetData(prefabPath, 0);
    mModelShowView->mIsFinalSelected(true);
  }
  if (mNewFloorArtWin != nullptr && mNewFloorArtWin->mPrice != nullptr) {
    mNewFloorArtWin->mPrice->text = "+" + Util::ShortStr(unitPrice);
  }
  BaseWindowWrapper::OpenWindow();
}

void NewFloorGetMoreWindow::InitMsg() {
  if (mNewFloorArtWin == nullptr) return;
  if (mNewFloorArtWin->btnOK != nullptr) mOKListener = mNewFloorArtWin->btnOK->onClick().AddListener([this] { OnOK(); });
  if (mNewFloorArtWin->btnMore != nullptr) {
    mMoreListener = mNewFloorArtWin->btnMore->onClick().AddListener([this] { OnMore(); });
  }
}

void NewFloorGetMoreWindow::ClearMsg() {
  if (mNewFloorArtWin == nullptr) return;
  if (mNewFloorArtWin->btnOK != nullptr) mNewFloorArtWin->btnOK->onClick().RemoveListener(mOKListener);
  if (mNewFloorArtWin->btnMore != nullptr) mNewFloorArtWin->btnMore->onClick().RemoveListener(mMoreListener);
  mOKListener = mMoreListener = 0;
}

// After this the null tests on mModelShowView make OpenWindow and both click handlers skip the
// model.
void NewFloorGetMoreWindow::DestroyUI() { mModelShowView.reset(); }

void NewFloorGetMoreWindow::OnOK() {
  if (mShowAD) DataMgr::Instance()->ShowIntertitialAd();
  if (mModelShowView) mModelShowView->ClearData();
  CloseWindow();
}

void NewFloorGetMoreWindow::OnMore() {
  engine::Log::Info("newFloor点击按钮");
  if (mModelShowView) mModelShowView->ClearData();
  CloseWindow();
  // Pays through the world manager, so the reward needs nothing of this window.
  DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_MoreBall,
                       [] { EventManager::Broadcast(UIEventSummonHeroByAD{}); });
}

}  // namespace pinloop
