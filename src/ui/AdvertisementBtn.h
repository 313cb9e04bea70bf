#pragma once
// A plain advert button: every press asks for a rewarded advert of its type;
// mCommonEvent(true) is raised once the advert was watched.

#include <memory>

#include "framework/GameTypes.h"
#include "framework/Signal.h"
#include "ui/HudButtonSupport.h"

namespace pinloop {

class QvButton;

class AdvertisementBtn {
 public:
  explicit AdvertisementBtn(QvButton* button);
  AdvertisementBtn(const AdvertisementBtn&) = delete;
  AdvertisementBtn& operator=(const AdvertisementBtn&) = delete;

  // Stores the type and makes the button usable.
  void RefreshAD(CommonAdType adType);
  void OnNormal();
  void SuccessAD();

  QvButton* btnMain = nullptr;
  CommonAdType mAdType = CommonAdType::None;
  Signal<bool> mCommonEvent;

 private:
  engine::Handle<QvButton> mButton;
  ClickLink mClick;
  std::shared_ptr<AdvertisementBtn*> mSelf;
};

}  // namespace pinloop
