/*
 * Finds the canvas that governs an object and converts between screen pixels and canvas units.
 * Scale, size and both conversions rest on the root canvas's scaler, so nested canvases share
 * their root's units. The scale and the screen size are read anew at each call, so results should
 * not be kept across a resize.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A canvas is what makes the interface live: make sure its frame pass runs.
Canvas::Canvas() { EventSystem::Get(); }
// The fields are copied by name: a setting added to the class must be added here too, or copies
// lose it.
Canvas::Canvas(const Canvas& other) : ComponentOf<Canvas>(other), sortingOrder(other.sortingOrder), overrideSorting(other.overrideSorting) {
  EventSystem::Get();
}

void Canvas::Awake() { RectOf(*gameObject()); }

// A canvas without an object counts as its own root.
bool Canvas::isRootCanvas() const { return gameObject() == nullptr || RootOf(*gameObject()) == this; }

Canvas* Canvas::rootCanvas() const {
  return gameObject() ? RootOf(*gameObject()) : const_cast<Canvas*>(this);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

float Canvas::scaleFactor() const {
  // The root finds itself as root, so this recurses one level at most. A scaler on a nested canvas
  // has no effect.
  if (const Canvas* root = rootCanvas(); root != this) return root->scaleFactor();
  const CanvasScaler* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
  return scaler != nullptr && scaler->enabled() ? scaler->scaleFactor() : 1.0F;
}

Vector2 Canvas::size() const {
  const float scale = scaleFactor();
  return {static_cast<float>(Input::screenWidth()) / scale, static_cast<float>(Input::screenHeight()) / scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPoint) const {
  const float scale = scaleFactor();
  // On a screen 1500 pixels wide at scale 2, pixel 1000 becomes (1000 - 750) / 2 = 125 units right
  // of the centre.
  return {(screenPoint.x - static_cast<float>(Input::screenWidth()) * 0.5F) / scale,
          (screenPoint.y - static_cast<float>(Input::screenHeight()) * 0.5F) / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  const float scale = scaleFactor();
  return {canvasPoint.x * scale + static_cast<float>(Input::screenWidth()) * 0.5F,
          canvasPoint.y * scale + static_cast<float>(Input::screenHeight()) * 0.5F};
}

Canvas* Canvas::NearestOf(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    // No early return here, unlike NearestOf: each higher canvas replaces the one found, which
    // leaves the topmost.
    if (Canvas* canvas = o->GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

}  // namespace engine::ui
