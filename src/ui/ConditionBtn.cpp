/*
 * Runs a button that either collects at once or asks for a rewarded advert first. RefreshAD stores
 * the check result and advert kind and sets up the widgets, and a press acts on what was last
 * stored. OnNormal raises mCommonEvent with false for a direct collect, while the advert route
 * ends in SuccessAD, which raises it with true.
 */
#include "ui/ConditionBtn.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "ui/ConditionBtnArtView.h"
#include "ui/QvButton.h"

namespace pinloop {

// Only this object holds mSelf strongly, so weak copies of it expire when the button is destroyed.
// Copying is deleted, so the stored pointer cannot end up naming another button.
ConditionBtn::ConditionBtn(QvArt::ConditionBtnArtView* artView)
    : mConditionBtnArtView(artView), mView(artView), mSelf(std::make_shared<ConditionBtn*>(this)) {
  if (artView != nullptr && artView->btnMain != nullptr) mClick = ClickLink(artView->btnMain, [this] { OnNormal(); });
}

void ConditionBtn::RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType) {
  RefreshAD(checkResult, reward, adType, DataMgr::Instance()->IsRewardADReady());
}

void ConditionBtn::RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType, bool adReady) {
  // Stored before the view is checked, so presses follow the newest result even when there is
  // nothing to draw.
  mCheckResult = checkResult;
  mAdType = adType;
  QvArt::ConditionBtnArtView* view = mView.Get();
  if (view == nullptr) return;
  if (checkResult.mCheckStatus == CheckStatus::Fail_Locked) {
    Hud::Show(view, false);
    return;
  }
  Hud::Show(view, true);
  if (view->txtReward != nullptr) view->txtReward->text = Hud::MoneyText(reward);
  // A failed check other than the locked one leaves the button visible. With adReady false it
  // cannot be pressed and has no badge; with adReady true it can be pressed and shows the badge.
  if (!checkResult.mSuccess) {
    Hud::SetInteractable(view->btnMain, adReady);
    Hud::Show(view->goADInfo, adReady);
    return;
  }
  Hud::SetInteractable(view->btnMain, true);
  Hud::Show(view->goADInfo, false);
}

void ConditionBtn::OnNormal() {
  Hud::CountActionPress();
  DataMgr* data = DataMgr::Instance();
  if (mCheckResult.mSuccess) {
    mCommonEvent(false);
  } else {
    // The advert may finish after this button is destroyed; the lock then fails and SuccessAD is
    // not called on a dead object.
    std::weak_ptr<ConditionBtn*> self = mSelf;
    data->ShowRewardAD(mAdType, [self] {
      if (const auto alive = self.lock()) (*alive)->SuccessAD();
    });
  }
  data->LightImpact();
}

void ConditionBtn::SuccessAD() {
  engine::Log::Info("SuccessAD adType " + std::string(EnumName(mAdType)));
  mCommonEvent(true);
}

engine::GameObject* ConditionBtn::gameObject() const {
  const QvArt::ConditionBtnArtView* view = mView.Get();
  return view != nullptr ? view->gameObject() : nullptr;
}

engine::Transform* ConditionBtn::transform() const {
  const QvArt::ConditionBtnArtView* view = mView.Get();
  return view != nullptr ? &view->transform() : nullptr;
}

}  // namespace pinloop
