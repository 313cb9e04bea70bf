#include "ui/FxEarnProxy.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"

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

  SetOwner(clearAction);
  gameObject()->SetActive(true);
  // A text given out again without being cleared keeps one timer only.
  StopTimer();
  StartTimer("FxEarnProxy.Clear");
}

void FxEarnProxy::ClearData() { EndLife(); }

}  // namespace pinloop
