/*
 * Draws a purchase button from a check result and turns a press into mCommonEvent. RefreshAD
 * stores the result and OnNormal later decides by that stored copy, without checking again. Short
 * of coins, a press asks for a rewarded advert, and SuccessAD then raises the event with true;
 * otherwise the event is raised at once with false. Owners therefore need to call RefreshAD
 * whenever the price or the coins change.
 */
#include "ui/FreeBtn.h"

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "ui/FreeBtnArtView.h"
#include "ui/QvButton.h"

namespace pinloop {

// mSelf holds this object's address, so the button has to stay where it was built. Without a view
// it gets no click link.
FreeBtn::FreeBtn(QvArt::FreeBtnArtView* artView)
    : mFreeBtnArtView(artView), mView(artView), mSelf(std::make_shared<FreeBtn*>(this)) {
  if (artView == nullptr) return;
  if (artView->btnMain != nullptr) mClick = ClickLink(artView->btnMain, [this] { OnNormal(); });
  Hud::Show(artView->txtSubDesc, false);
}

void FreeBtn::RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType) {
  RefreshAD(checkResult, cost, adType, DataMgr::Instance()->IsRewardADReady());
}

void FreeBtn::RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType, bool adReady) {
  // Stored before the view is looked up, so OnNormal and SuccessAD use the latest values even if
  // the view is gone.
  mCheckResult = checkResult;
  mAdType = adType;
  QvArt::FreeBtnArtView* view = mView.Get();
  if (view == nullptr) return;
  const CheckStatus status = checkResult.mCheckStatus;
  if (status == CheckStatus::Fail_Locked) {
    Hud::Show(view, false);
    return;
  }
  Hud::Show(view, true);
  if (status == CheckStatus::Fail_MAX) {
    // Beyond the money variants (decimals or not).
    constexpr std::uint32_t kMaxLabel = 2;
    mCostLabel.Show(view->txtCost, 0, kMaxLabel, [] { return std::string("Max"); });
  } else {
    Hud::ShowMoney(view->txtCost, cost, mCostLabel);
  }
  // Too few coins leave the advert as the only way to buy, so its readiness alone decides whether
  // the button can be pressed. The badge repeats the cost through its own memo, as it is a second
  // label.
  if (status == CheckStatus::Fail_CoinNotEnough) {
    Hud::SetInteractable(view->btnMain, adReady);
    Hud::Show(view->goADInfo, adReady);
    if (adReady) Hud::ShowMoney(view->txtAdDesc, cost, mAdLabel);
    return;
  }
  Hud::SetInteractable(view->btnMain, checkResult.mSuccess);
  Hud::Show(view->goADInfo, false);
}

void FreeBtn::OnNormal() {
  Hud::CountActionPress();
  DataMgr* data = DataMgr::Instance();
  if (mCheckResult.mCheckStatus == CheckStatus::Fail_CoinNotEnough) {
    std::weak_ptr<FreeBtn*> self = mSelf;
    data->ShowRewardAD(mAdType, [self] {
      // The lock fails once the button's destructor has released mSelf, and the callback then does
      // nothing.
      if (const auto alive = self.lock()) (*alive)->SuccessAD();
    });
  } else {
    mCommonEvent(false);
  }
  data->LightImpact();
}

void FreeBtn::SuccessAD() {
  engine::Log::Info("SuccessAD adType " + std::string(EnumName(mAdType)));
  mCommonEvent(true);
}

// This and the two accessors below return null once the view is gone, so callers have to check.
engine::GameObject* FreeBtn::gameObject() const {
  const QvArt::FreeBtnArtView* view = mView.Get();
  return view != nullptr ? view->gameObject() : nullptr;
}

engine::Transform* FreeBtn::transform() const {
  const QvArt::FreeBtnArtView* view = mView.Get();
  return view != nullptr ? &view->transform() : nullptr;
}

engine::ui::Text* FreeBtn::txtSubDesc() const {
  const QvArt::FreeBtnArtView* view = mView.Get();
  return view != nullptr ? view->txtSubDesc : nullptr;
}

}  // namespace pinloop
