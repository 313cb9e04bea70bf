#include "ui/FxEarnProxy.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "ui/ObjectPool.h"

namespace pinloop {

void FxEarnProxy::Awake() { FindText(); }

void FxEarnProxy::FindText() {
  if (txtEarn != nullptr) return;
  if (engine::Transform* child = transform().Find(kTextName)) txtEarn = child->gameObject()->GetComponent<engine::ui::Text>();
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction) {
  SetData(gain, clearAction, FxEarnType::Default, DataMgr::Instance()->mShowDecimal);
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal) {
  FindText();
  std::string text;
  switch (fxEarnType) {
    case FxEarnType::Default:
    case FxEarnType::Gold:
    case FxEarnType::Silver: text = mPreStr + Util::ShortStr(gain, showDecimal, false); break;
    case FxEarnType::Damage: text = "-" + Util::ShortStr(gain, showDecimal, false); break;
    case FxEarnType::HP: text = "+" + Util::ShortStr(gain, true, false); break;
  }
  if (mImg != nullptr) {
    switch (fxEarnType) {
      case FxEarnType::Default: break;
      case FxEarnType::Gold:
        mImg->gameObject()->SetActive(true);
        mImg->sprite = DataMgr::Instance()->Sprite_Coin;
        break;
      case FxEarnType::Silver:
        mImg->gameObject()->SetActive(true);
        mImg->sprite = DataMgr::Instance()->Sprite_Silver;
        break;
      case FxEarnType::Damage:
      case FxEarnType::HP: mImg->gameObject()->SetActive(false); break;
    }
  }
  if (txtEarn != nullptr) txtEarn->text = text;

  OnClear = clearAction;
  auto* ownerObject = dynamic_cast<engine::Object*>(clearAction);
  mOwnerIsObject = ownerObject != nullptr;
  mOwnerObject = ownerObject;
  gameObject()->SetActive(true);
  // A text given out again without being cleared keeps one timer only.
  StopTimer();
  mClearTimer = engine::Engine::Get().routines().Start(ClearLater(), "FxEarnProxy.Clear", this);
}

void FxEarnProxy::StopTimer() {
  if (mClearTimer) engine::Engine::Get().routines().Stop(mClearTimer);
  mClearTimer = {};
}

engine::Routine FxEarnProxy::ClearLater() {
  co_await engine::WaitForSeconds{kLifeTime};
  mClearTimer = {};
  ClearData();
}

void FxEarnProxy::ClearData() {
  StopTimer();
  ObjectPool::Instance().Recycle(gameObject(), true);
  IFlyTxtParent* owner = OnClear;
  OnClear = nullptr;
  const bool ownerGone = mOwnerIsObject && !mOwnerObject;
  mOwnerObject.Reset();
  if (owner != nullptr && !ownerGone) owner->HideEarn(this);
}

}  // namespace pinloop
