#pragma once
// Turns pointer input into interface events. Every frame, right after the
// input snapshot, each pointer event of the frame is replayed in order: a ray
// at its position finds the topmost element (root canvases by sortingOrder,
// then hierarchy order; later siblings on top), enter/exit go to the objects
// from the hit up, down/up/click/drag go to the nearest handler at or above
// the hit. A click needs the release over the same handler that took the
// press. Enter (Return or KeypadEnter) submits the selected object.
//
// Raycast targets are the enabled Graphics with raycastTarget on objects
// active in the hierarchy, under an enabled canvas, with no CanvasGroup above
// that stops rays; below an enabled RectMask only where the point is inside
// the mask's rectangle (what is clipped away cannot be touched).

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class Graphic;
class Selectable;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
};

struct EventSystemSettings {
  // A second press on the same handler within this much unscaled time and
  // distance counts as a double click.
  double doubleClickTime = 0.3;
  // Distances in pixels of a 750-pixel-wide screen, scaled with the screen width.
  float doubleClickDistance = 40;
  float dragThreshold = 10;
};

class EventSystem {
 public:
  // The interface layers: the default UI layer and the game's second one.
  static constexpr int kUILayer = 5;
  static constexpr int kUILayer2 = 3;

  static EventSystem& Get();

  EventSystemSettings& settings() { return mSettings; }

  // Every element under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The topmost element, or null.
  GameObject* Raycast(Vector2 screenPoint) const;

  // The ray at the primary pointer hits an element on an interface layer.
  static bool IsPointerOverUIObject();
  bool IsPointerOverUIObject(Vector2 screenPoint) const;

  GameObject* currentSelectedGameObject() const { return mSelected.Get(); }
  // Sends deselect to the old object and select to the new one.
  void SetSelectedGameObject(GameObject* object);

  // The event system's record of a pointer, or null when it has none.
  const PointerEventData* PointerData(int pointerId) const;

  // The frame pass.
  void Process();

 private:
  EventSystem() = default;
  void Clear();
  void HandleMove(PointerEventData& data);
  void UpdateHover(PointerEventData& data, GameObject* newEnter);
  void HandlePress(PointerEventData& data);
  void HandleRelease(PointerEventData& data);
  void HandleDrag(PointerEventData& data);
  void HandleLeave(PointerEventData& data);
  float ScreenPixels(float referencePixels) const;

  EventSystemSettings mSettings;
  std::map<int, PointerEventData> mPointers;
  Handle<GameObject> mSelected;
  bool mSelecting = false;
  // Reused by every frame's refresh pass.
  std::vector<Selectable*> mRefreshList;
};

}  // namespace engine::ui
