#pragma once
// What an event handler is told about the event.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  // A handler that took the event may mark it.
  void Use() { mUsed = true; }
  bool used() const { return mUsed; }
  void Reset() { mUsed = false; }

 private:
  bool mUsed = false;
};

enum class InputButton { Left, Right, Middle };

// The state of one pointer, kept by the event system across frames.
class PointerEventData : public BaseEventData {
 public:
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;

  // 1 for a single click, 2 for the second of a double click, and so on.
  int clickCount = 0;
  // Unscaled time of the last press.
  double clickTime = 0;

  // The topmost element under the pointer (what the ray hit).
  Handle<GameObject> pointerCurrentRaycast;
  // The object the pointer is over (the ray's hit) and every object from it
  // up that received enter.
  Handle<GameObject> pointerEnter;
  std::vector<Handle<GameObject>> hovered;
  // The object that took the press (handled down, else the click handler
  // above the hit), the raw hit of the press, and the previous press.
  Handle<GameObject> pointerPress;
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;

  Vector2 lastPressPosition;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine::ui
