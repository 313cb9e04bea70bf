#pragma once
// Pressing interface elements from code: for the headless host's scripts and
// for tests. The "through events" forms feed real pointer input and run
// frames, so everything between the pointer and the handler takes part
// (raycast, covering elements, CanvasGroups, interactable); the direct form
// invokes the click handler at once.
//
// Functions that run frames must not be called from inside a frame.

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {

// An object by a path of names, "Win_MainWindow/mFreeRunner/btnMain": the
// first name is a root object of that name, else any active object of that
// name; each next name is the first object of that name anywhere below the
// previous one (depth first, children in sibling order, inactive included).
// Null when a name is not found or the path is empty.
GameObject* FindByPath(std::string_view path);

class UIDriver {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Pointer input only; the next frame delivers it.
  static void PointerDownAt(Vector2 screenPoint, int pointerId = 0);
  static void PointerUpAt(Vector2 screenPoint, int pointerId = 0);
  // Down, one frame, up, one frame.
  static void TapAt(Vector2 screenPoint, int pointerId = 0, double dt = kFrame);

  // Taps the centre of the object's rectangle. True when the press reached
  // it: the ray at the centre resolves to the object's click handler (a
  // covering element or a ray-stopping group makes it false; the tap is made
  // anyway, as a finger would). Missing or inactive objects log a warning and
  // are not tapped.
  static bool PressThroughEvents(GameObject* object, int pointerId = 0, double dt = kFrame);
  static bool PressThroughEvents(std::string_view path, int pointerId = 0, double dt = kFrame);

  // Delivers a click to the click handler at or above the object, as if it
  // had been tapped (the handler's own checks, such as interactable, still
  // apply). False with a warning when there is no such handler.
  static bool ClickDirect(GameObject* object);
  static bool ClickDirect(std::string_view path);
};

}  // namespace engine::ui
