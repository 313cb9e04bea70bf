/*
 * Shows the unlock price of a locked world and a button that pays it. OpenWindow writes the price,
 * then either opens the window or, when it is already up, only refreshes the button. RefreshEnter
 * is the one place that decides whether the button can be pressed; it runs before opening, on a
 * repeated open and on each coin change event.
 */
#include "ui/NewWorldWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "game/economy/FactoryMgr.h"
#include "refdata/Util.h"
#include "ui/NewWorldArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {

void NewWorldWindow::Open(double unlockCost) {
  if (NewWorldWindow* window = Instance()) window->OpenWindow(unlockCost);
}

void NewWorldWindow::CloseIfOpen() {
  // Every unlocked world shown asks for a close: one that is not open stays quiet.
  NewWorldWindow* window = Instance();
  if (window != nullptr && window->hasOpen) window->CloseWindow();
}

void NewWorldWindow::OpenWindow(double unlockCost) {
  CallInit();
  if (mNewWorldArtWin != nullptr && mNewWorldArtWin->mTextCost != nullptr) {
    mNewWorldArtWin->mTextCost->text = Util::ShortStr(unlockCost);
  }
  // The base opening is skipped here, and OnPreOpen with it, so the button has to be refreshed by
  // hand.
  if (hasOpen) {
    RefreshEnter();
    return;
  }
  BaseWindowWrapper::OpenWindow();
}

void NewWorldWindow::InitCtrl() { mNewWorldArtWin = gameObject()->GetComponent<QvArt::NewWorldArtWin>(); }

void NewWorldWindow::OnPreOpen() { RefreshEnter(); }

void NewWorldWindow::RefreshEnter() {
  if (mNewWorldArtWin != nullptr && mNewWorldArtWin->mBtnEnter != nullptr) {
    mNewWorldArtWin->mBtnEnter->SetInteractable(FactoryMgr::mCanUnlock());
  }
}

void NewWorldWindow::InitMsg() {
  // A balance that changes while the window listens can make the unlock payable or not, so the
  // handler asks mCanUnlock again.
  EventManager::AddListener<&NewWorldWindow::OnCoinOptChange>(this);
  if (mNewWorldArtWin != nullptr && mNewWorldArtWin->mBtnEnter != nullptr) {
    mEnterListener = mNewWorldArtWin->mBtnEnter->onClick().AddListener([this] { OnEnter(); });
  }
}

void NewWorldWindow::ClearMsg() {
  EventManager::RemoveListener<&NewWorldWindow::OnCoinOptChange>(this);
  if (mNewWorldArtWin != nullptr && mNewWorldArtWin->mBtnEnter != nullptr) {
    mNewWorldArtWin->mBtnEnter->onClick().RemoveListener(mEnterListener);
  }
  mEnterListener = 0;
}

// A refused unlock shows its own tip; the window stays until the world view
// shows an unlocked world.
void NewWorldWindow::OnEnter() { FactoryMgr::UnlockCurWorld(); }

}  // namespace pinloop
