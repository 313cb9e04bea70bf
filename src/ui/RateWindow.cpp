#include "ui/RateWindow.h"

#include "engine/GameObject.h"
#include "engine/Rating.h"
#include "services/RateMgr.h"
#include "ui/QvButton.h"
#include "ui/RateArtWin.h"

namespace pinloop {

void RateWindow::InitCtrl() { mRateArtWin = gameObject()->GetComponent<QvArt::RateArtWin>(); }

void RateWindow::InitMsg() {
  if (mRateArtWin == nullptr) return;
  if (mRateArtWin->btnYes != nullptr) mYesListener = mRateArtWin->btnYes->onClick().AddListener([this] { OnYes(); });
  if (mRateArtWin->btnNo != nullptr) mNoListener = mRateArtWin->btnNo->onClick().AddListener([this] { CloseWindow(); });
}

void RateWindow::ClearMsg() {
  if (mRateArtWin == nullptr) return;
  if (mRateArtWin->btnYes != nullptr) mRateArtWin->btnYes->onClick().RemoveListener(mYesListener);
  if (mRateArtWin->btnNo != nullptr) mRateArtWin->btnNo->onClick().RemoveListener(mNoListener);
}

void RateWindow::OnYes() {
  ShowRate();
  CloseWindow();
}

void RateWindow::ShowRate() {
  // The rating manager hands over to the platform; without one (a window on
  // its own in a test) the platform is asked directly.
  if (RateMgr::HasInstance()) {
    RateMgr::Instance()->ShowRate();
  } else {
    engine::Rating::RequestReview();
  }
}

}  // namespace pinloop
