#pragma once
// The game's button: shrinks while pressed, raises a long press after
// my_longPressTime and then ticks every mLongPresssInterval while held, and
// can be put in double-click mode (only the second click of a double click
// counts). A press that became a long press raises no click on release.

#include "engine/Routine.h"
#include "engine/RoutineHost.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "framework/Signal.h"

namespace engine::ui {
class RectTransform;
}

namespace pinloop {

class QvButton : public engine::ComponentOf<QvButton, engine::ui::Selectable>,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::ISubmitHandler {
 public:
  // The step a press-scaling routine advances by each frame (the physics
  // step of the platform this game was tuned on).
  static constexpr float kScaleStep = 0.02F;

  QvButton() = default;
  QvButton(const QvButton& other);

  engine::ui::Event<> m_OnClick;
  engine::ui::Event<> m_onLongPress;
  float mLongPresssInterval = 0.1F;
  engine::ui::Event<> m_onLongPressTick;
  bool mEnableDoubleClick = false;
  engine::ui::Event<> m_onDoubleClick;
  bool my_isStartPress = false;
  float my_curPointDownTime = 0;
  float my_longPressTime = 0.6F;
  bool my_longPressTrigger = false;
  float mLongProcessInvokeTime = 0;
  float _downScale = 0.9F;
  float _downDuration = 0.2F;
  float _upDuration = 0.15F;

  engine::ui::Event<>& onClick() { return m_OnClick; }
  engine::ui::Event<>& onLongPress() { return m_onLongPress; }
  engine::ui::Event<>& onLongPressTick() { return m_onLongPressTick; }
  engine::ui::Event<>& OnDoubleClick() { return m_onDoubleClick; }
  engine::ui::RectTransform& RectTransform();

  // Raises the click from code, when the button is usable.
  void Press();
  // Every click and double click of any button, raised before the button's
  // own listeners: one place for feedback all buttons share (the click sound).
  static Signal<QvButton&>& OnAnyClick();

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnSubmit(engine::ui::BaseEventData& eventData) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool Usable() const { return IsActive() && IsInteractable(); }
  void CheckLongPress();
  void EndPress();
  void StartScale(float begin, float end, float duration);
  void StopScale();
  engine::Routine ScaleRoutine(float begin, float end, float duration);

  engine::ui::RectTransform* _rectTransform = nullptr;
  engine::RoutineHandle mScaleRoutine;
  // The release that ends a long press is followed by its click: that click
  // belongs to the long press.
  bool mSwallowClick = false;
};

}  // namespace pinloop
