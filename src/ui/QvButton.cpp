/*
 * Turns pointer and submit events into clicks, double clicks, long presses and hold ticks, with a
 * scale animation alongside. A pointer down stamps the time and asks for frame updates, and Update
 * then watches the hold until the pointer is released or leaves. The release is handled before its
 * click, so EndPress leaves mSwallowClick behind for OnPointerClick to read. Starting a scale
 * routine stops the previous one, so two never fight over the scale.
 */
#include "ui/QvButton.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace pinloop {

// Copies the tuning only. Listeners, press state, the cached rect and the routine handle start
// fresh, so a copy never acts on the original's.
QvButton::QvButton(const QvButton& other)
    : ComponentOf<QvButton, engine::ui::Selectable>(other),
      IPointerClickHandler(other),
      ISubmitHandler(other),
      mLongPresssInterval(other.mLongPresssInterval),
      mEnableDoubleClick(other.mEnableDoubleClick),
      my_longPressTime(other.my_longPressTime),
      _downScale(other._downScale),
      _downDuration(other._downDuration),
      _upDuration(other._upDuration) {}

engine::ui::RectTransform& QvButton::RectTransform() {
  if (_rectTransform == nullptr) _rectTransform = &engine::ui::RectOf(*gameObject());
  return *_rectTransform;
}

Signal<QvButton&>& QvButton::OnAnyClick() { return engine::ResettableStatic<Signal<QvButton&>, QvButton>(); }

void QvButton::Press() {
  if (!Usable()) return;
  engine::Log::Info("OnPress");
  OnAnyClick()(*this);
  m_OnClick.Invoke();
}

void QvButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  my_curPointDownTime = static_cast<float>(engine::Time::time());
  mLongProcessInvokeTime = 0;
  my_longPressTrigger = false;
  my_isStartPress = true;
  // A swallow left by an earlier press must not eat this press's click.
  mSwallowClick = false;
  // Back in the frame pass to watch for a long press.
  SetWantsUpdate(true);
  if (Usable()) StartScale(1.0F, _downScale, _downDuration);
}

void QvButton::OnPointerUp(engine::ui::PointerEventData& eventData) {
  Selectable::OnPointerUp(eventData);
  EndPress();
}

void QvButton::OnPointerExit(engine::ui::PointerEventData& eventData) {
  Selectable::OnPointerExit(eventData);
  EndPress();
}

// Can run twice for one press, on exit and then on up. The second run finds the trigger cleared,
// so it must leave mSwallowClick as it is.
void QvButton::EndPress() {
  if (my_longPressTrigger) mSwallowClick = true;
  my_isStartPress = false;
  my_longPressTrigger = false;
  // Starts from the current scale, so a press let go at 0.95 grows back from there without a jump.
  if (Usable()) StartScale(transform().localScale().x, 1.0F, _upDuration);
}

void QvButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
  const bool swallow = mSwallowClick;
  mSwallowClick = false;
  if (!Usable() || my_longPressTrigger || swallow) return;
  if (!mEnableDoubleClick) {
    OnAnyClick()(*this);
    // A count of 1 or 3 raises nothing in this mode.
    m_OnClick.Invoke();
  } else if (eventData.clickCount == 2) {
    OnAnyClick()(*this);
    m_onDoubleClick.Invoke();
  }
}

void QvButton::OnSubmit(engine::ui::BaseEventData& /*eventData*/) {
  Press();
  // The click may have closed the window or disabled the button.
  if (Usable()) ShowStateFor(engine::ui::SelectionState::Pressed, colors.fadeDuration);
}

void QvButton::Update() {
  // Only a press under way has work here: an idle button leaves the pass
  // until the next pointer down. Usable() walks the canvas groups above.
  if (!my_isStartPress && !my_longPressTrigger) {
    SetWantsUpdate(false);
    return;
  }
  if (Usable()) CheckLongPress();
}

void QvButton::CheckLongPress() {
  const auto now = static_cast<float>(engine::Time::time());
  if (my_isStartPress && !my_longPressTrigger && now > my_curPointDownTime + my_longPressTime) {
    my_longPressTrigger = true;
    my_isStartPress = false;
    m_onLongPress.Invoke();
  }
  // Zero means no tick yet, so the first tick comes with the long press itself. With the defaults,
  // a press at 10.0 s triggers just after 10.6 and ticks again from 10.7.
  if (my_longPressTrigger && (mLongProcessInvokeTime == 0 || now >= mLongProcessInvokeTime + mLongPresssInterval)) {
    mLongProcessInvokeTime = now;
    m_onLongPressTick.Invoke();
  }
}

// Stops the animation and restores full size at once, so the button doesn't come back shrunken.
void QvButton::OnDisable() {
  Selectable::OnDisable();
  StopScale();
  my_isStartPress = false;
  my_longPressTrigger = false;
  transform().SetLocalScale(engine::Vector3::One());
}

void QvButton::StartScale(float begin, float end, float duration) {
  StopScale();
  mScaleRoutine = engine::Engine::Get().routines().Start(ScaleRoutine(begin, end, duration), "QvButton.Scale", this);
}

void QvButton::StopScale() {
  if (mScaleRoutine) engine::Engine::Get().routines().Stop(mScaleRoutine);
  mScaleRoutine = {};
}

// Advances by a fixed step per frame, not by elapsed time: 0.2 at 0.02 a step takes about ten
// frames. The last line lands exactly on the end scale.
engine::Routine QvButton::ScaleRoutine(float begin, float end, float duration) {
  float timer = 0;
  while (timer < duration) {
    const float scale = begin + (end - begin) * std::clamp(timer / duration, 0.0F, 1.0F);
    transform().SetLocalScale({scale, scale, scale});
    timer += kScaleStep;
    co_await engine::NextFrame{};
  }
  transform().SetLocalScale({end, end, end});
}

}  // namespace pinloop
