/*
 * Gives button controllers a movable owner for a click subscription, plus helpers that accept a
 * missing widget. ClickLink pairs the button's handle with the listener id, and destruction, move
 * assignment and manual release go through the same Reset. The money helpers read the decimals
 * switch in one place, so both produce the same text for an amount.
 */
#include "ui/HudButtonSupport.h"

#include <utility>

#include "engine/GameObject.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/AdTriggerMgr.h"
#include "ui/QvButton.h"

namespace pinloop {

ClickLink::ClickLink(QvButton* button, std::function<void()> onClick) : mButton(button) {
  if (button != nullptr) mId = button->onClick().AddListener(std::move(onClick));
}

ClickLink::~ClickLink() { Reset(); }

// The source is left without button and id, so its destructor cannot remove the listener that now
// belongs to this link.
ClickLink::ClickLink(ClickLink&& other) noexcept
    : mButton(std::exchange(other.mButton, {})), mId(std::exchange(other.mId, 0)) {}

ClickLink& ClickLink::operator=(ClickLink&& other) noexcept {
  if (this != &other) {
    // The listener held so far is removed first; overwriting its id would leave it attached with
    // no way to remove it.
    Reset();
    mButton = std::exchange(other.mButton, {});
    mId = std::exchange(other.mId, 0);
  }
  return *this;
}

void ClickLink::Reset() {
  if (QvButton* button = mButton.Get(); button != nullptr && mId != 0) button->onClick().RemoveListener(mId);
  mButton.Reset();
  mId = 0;
}

namespace Hud {

void CountActionPress() {
  if (AdTriggerMgr::IsEnabled && AdTriggerMgr::HasInstance()) AdTriggerMgr::Instance()->IncClickCount();
}

namespace {
bool ShowsDecimals() { return DataMgr::HasInstance() && DataMgr::Instance()->mShowDecimal; }
}  // namespace

std::string MoneyText(double amount) { return Util::ShortStr(amount, ShowsDecimals(), false); }

void ShowMoney(engine::ui::Text* label, double amount, LabelMemo& memo) {
  const bool decimals = ShowsDecimals();
  // The decimals switch is part of the memo's key because flipping it changes the text of an
  // unchanged amount.
  memo.Show(label, amount, decimals ? 1 : 0, [&] { return Util::ShortStr(amount, decimals, false); });
}

void Show(engine::Component* widget, bool show) {
  if (widget != nullptr) Show(widget->gameObject(), show);
}

void Show(engine::GameObject* widget, bool show) {
  if (widget != nullptr && widget->activeSelf() != show) widget->SetActive(show);
}

void SetInteractable(QvButton* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

}  // namespace Hud
}  // namespace pinloop
