/*
 * Shows a short message that closes itself. ShowTip sets the text, opens the window and raises
 * OnTipShown; Update then counts frame time up to closeTime and starts a routine that waits
 * kCloseAnimTime before closing.
 */
#include "ui/MsgTipWindow.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/ui/Text.h"
#include "ui/MsgTipArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {

void MsgTipWindow::ShowTip(const std::string& titleStr) {
  // The text needs the art holder, which is still null before the first initialisation.
  if (mMsgTipArtWin == nullptr) CallInit();
  if (mMsgTipArtWin != nullptr && mMsgTipArtWin->txtTitle != nullptr) mMsgTipArtWin->txtTitle->text = titleStr;
  OpenWindow();
  OnTipShown()(titleStr);
}

Signal<const std::string&>& MsgTipWindow::OnTipShown() {
  return engine::ResettableStatic<Signal<const std::string&>, MsgTipWindow>();
}

void MsgTipWindow::InitCtrl() { mMsgTipArtWin = gameObject()->GetComponent<QvArt::MsgTipArtWin>(); }

void MsgTipWindow::OnPreOpen() { curTime = 0; }

void MsgTipWindow::OnOpen() {
  // A close still pending from the previous tip would otherwise shut the new one early.
  if (coDelay) engine::Engine::Get().routines().Stop(coDelay);
  coDelay = {};
}

void MsgTipWindow::InitMsg() {
  if (mMsgTipArtWin != nullptr && mMsgTipArtWin->btnClose != nullptr) {
    mCloseListener = mMsgTipArtWin->btnClose->onClick().AddListener([this] { OnClickClose(); });
  }
}

void MsgTipWindow::ClearMsg() {
  if (mMsgTipArtWin != nullptr && mMsgTipArtWin->btnClose != nullptr) {
    mMsgTipArtWin->btnClose->onClick().RemoveListener(mCloseListener);
  }
  mCloseListener = 0;
}

bool MsgTipWindow::IsClosing() const { return coDelay && engine::Engine::Get().routines().IsRunning(coDelay); }

void MsgTipWindow::Update() {
  // Counting stops during the closing wait, so a second close routine is not started.
  if (IsClosing()) return;
  curTime += static_cast<float>(engine::Time::deltaTime());
  if (curTime < closeTime) return;
  curTime = 0;
  coDelay = engine::Engine::Get().routines().Start(CloseAfterAnim(), "MsgTipWindow.Close", this);
}

void MsgTipWindow::OnClickClose() {
  // A click only fills the count, so the next Update closes the tip by the same path as a timeout.
  if (!IsClosing()) curTime = closeTime;
}

engine::Routine MsgTipWindow::CloseAfterAnim() {
  co_await engine::WaitForSeconds{kCloseAnimTime};
  coDelay = {};
  CloseWindow();
}

}  // namespace pinloop
