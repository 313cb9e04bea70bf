#pragma once
// A purchase button: it pays with coins, and when coins are short and a
// rewarded advert is ready it offers the same action for watching one.
// Owners subscribe to mCommonEvent: false means "pay normally", true "an
// advert was watched for it".

#include <memory>

#include "engine/Object.h"
#include "framework/GameTypes.h"
#include "framework/Signal.h"
#include "game/economy/CheckResult.h"
#include "ui/HudButtonSupport.h"
#include "ui/LabelMemo.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop {

namespace QvArt {
class FreeBtnArtView;
}

class FreeBtn {
 public:
  explicit FreeBtn(QvArt::FreeBtnArtView* artView);
  FreeBtn(const FreeBtn&) = delete;
  FreeBtn& operator=(const FreeBtn&) = delete;

  // Stores the check and the advert type and redraws the button.
  void RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType);
  // The same with the advert readiness given.
  void RefreshAD(const CheckResult& checkResult, double cost, CommonAdType adType, bool adReady);
  void OnNormal();
  void SuccessAD();

  engine::GameObject* gameObject() const;
  engine::Transform* transform() const;
  engine::ui::Text* txtSubDesc() const;

  QvArt::FreeBtnArtView* mFreeBtnArtView = nullptr;
  CommonAdType mAdType = CommonAdType::None;
  CheckResult mCheckResult;
  Signal<bool> mCommonEvent;

 private:
  engine::Handle<QvArt::FreeBtnArtView> mView;
  ClickLink mClick;
  LabelMemo mCostLabel;
  LabelMemo mAdLabel;
  // An advert may finish after this button is gone; its reward then lands nowhere.
  std::shared_ptr<FreeBtn*> mSelf;
};

}  // namespace pinloop
