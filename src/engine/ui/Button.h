#pragma once
// A Selectable that raises onClick on a click or on submit.

#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;

  Event<> onClick;

  // Raises onClick when the button is active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
  // Press, then show Pressed for the fade duration before going back.
  void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine::ui
