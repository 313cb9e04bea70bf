/*
 * Turns a button press into a rewarded advert request and raises the event once the advert
 * succeeds.
 */
#include "ui/AdvertisementBtn.h"

#include <string>

#include "engine/Log.h"
#include "persist/DataMgr.h"
#include "ui/QvButton.h"

namespace pinloop {

AdvertisementBtn::AdvertisementBtn(QvButton* button)
    : btnMain(button), mButton(button), mSelf(std::make_shared<AdvertisementBtn*>(this)) {
  if (button != nullptr) mClick = ClickLink(button, [this] { OnNormal(); });
}

void AdvertisementBtn::RefreshAD(CommonAdType adType) {
  mAdType = adType;
  Hud::SetInteractable(mButton.Get(), true);
}

void AdvertisementBtn::OnNormal() {
  Hud::CountActionPress();
  DataMgr* data = DataMgr::Instance();
  // The advert can end after this object is gone. Only the object owns mSelf, so lock then fails
  // and the callback does nothing.
  std::weak_ptr<AdvertisementBtn*> self = mSelf;
  data->ShowRewardAD(mAdType, [self] {
    if (const auto alive = self.lock()) (*alive)->SuccessAD();
  });
  data->LightImpact();
}

void AdvertisementBtn::SuccessAD() {
  engine::Log::Info("SuccessAD adType " + std::string(EnumName(mAdType)));
  mCommonEvent(true);
}

}  // namespace pinloop
