#include "engine/ui/Button.h"

#include "engine/ui/EventData.h"

namespace engine::ui {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData& /*eventData*/) {
  Press();
  // The click may have closed the window or disabled the button.
  if (IsActive() && IsInteractable()) ShowStateFor(SelectionState::Pressed, colors.fadeDuration);
}

}  // namespace engine::ui
