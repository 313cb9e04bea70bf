#pragma once
// A collect button: collects a reward when its condition is met, and offers
// it for a rewarded advert when it is not (any failure, not only missing
// coins). Owners subscribe to mCommonEvent as with FreeBtn.

#include <memory>

#include "engine/Object.h"
#include "framework/GameTypes.h"
#include "framework/Signal.h"
#include "game/economy/CheckResult.h"
#include "ui/HudButtonSupport.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pinloop {

namespace QvArt {
class ConditionBtnArtView;
}

class ConditionBtn {
 public:
  explicit ConditionBtn(QvArt::ConditionBtnArtView* artView);
  ConditionBtn(const ConditionBtn&) = delete;
  ConditionBtn& operator=(const ConditionBtn&) = delete;

  void RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType);
  void RefreshAD(const CheckResult& checkResult, double reward, CommonAdType adType, bool adReady);
  void OnNormal();
  void SuccessAD();

  engine::GameObject* gameObject() const;
  engine::Transform* transform() const;

  QvArt::ConditionBtnArtView* mConditionBtnArtView = nullptr;
  CommonAdType mAdType = CommonAdType::None;
  CheckResult mCheckResult;
  Signal<bool> mCommonEvent;

 private:
  engine::Handle<QvArt::ConditionBtnArtView> mView;
  ClickLink mClick;
  std::shared_ptr<ConditionBtn*> mSelf;
};

}  // namespace pinloop
