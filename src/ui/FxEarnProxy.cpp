/*
 * Fills a pooled earning text and starts its lifetime. SetData finds the text widget, reuses or
 * formats the string, sets the icon, records the owner, shows the object and restarts the timer.
 * The formatted string is kept with the inputs it was made from, so a new input that affects the
 * text has to join that comparison too.
 */
#include "ui/FxEarnProxy.h"

#include <bit>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"

namespace pinloop {

void FxEarnProxy::Awake() { FindText(); }

// Called from both Awake and SetData, so the text is found whichever runs first. A widget already
// set is kept.
void FxEarnProxy::FindText() {
  if (txtEarn != nullptr) return;
  if (engine::Transform* child = transform().Find(kTextName)) txtEarn = child->gameObject()->GetComponent<engine::ui::Text>();
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction) {
  SetData(gain, clearAction, FxEarnType::Default, DataMgr::Instance()->mShowDecimal);
}

void FxEarnProxy::SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal) {
  FindText();
  // Bit for bit: -0 and 0, or two NaNs, need not read alike.
  const bool same = mMade && std::bit_cast<std::uint64_t>(gain) == std::bit_cast<std::uint64_t>(mMadeGain) &&
                    showDecimal == mMadeDecimal && fxEarnType == mMadeType && mPreStr == mMadePre;
  if (!same) {
    // Only the first three types use mPreStr; Damage and HP bring their own sign. HP also shows
    // decimals whatever showDecimal says.
    switch (fxEarnType) {
      case FxEarnType::Default:
      case FxEarnType::Gold:
      case FxEarnType::Silver: mMadeText = mPreStr + Util::ShortStr(gain, showDecimal, false); break;
      case FxEarnType::Damage: mMadeText = "-" + Util::ShortStr(gain, showDecimal, false); break;
      case FxEarnType::HP: mMadeText = "+" + Util::ShortStr(gain, true, false); break;
    }
    mMadeGain = gain;
    mMadeDecimal = showDecimal;
    mMadeType = fxEarnType;
    // mPreStr is public and may change between two uses, so the prefix is remembered like the
    // other inputs.
    mMadePre = mPreStr;
    mMade = true;
  }
  const std::string& text = mMadeText;
  // Runs even when the string is reused, because the icon is not part of what is remembered.
  // Default leaves the icon as it was, and a model without one skips this step.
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
