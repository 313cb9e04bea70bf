#pragma once
// A surface interface elements are drawn on, covering the screen. Root
// canvases (no canvas above them) are drawn in sortingOrder, higher on top;
// equal orders in hierarchy order, later on top. Inside a canvas, elements
// are drawn in hierarchy order (depth first, later siblings on top). A canvas
// below another draws with its parent unless overrideSorting gives it its own
// place by sortingOrder.
//
// A root canvas's rectangle is the screen divided by its scale factor (from a
// CanvasScaler on the same object, else 1): its children are laid out in
// reference units and appear on the screen scaled.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas : public ComponentOf<Canvas> {
 public:
  Canvas();
  Canvas(const Canvas& other);

  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle in canvas units.
  Vector2 size() const;
  // Between screen pixels and canvas units with the origin at the canvas centre.
  Vector2 ScreenToCanvas(Vector2 screenPoint) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  // The nearest canvas at or above the object (null when there is none).
  static Canvas* NearestOf(const GameObject& object);
  // The topmost canvas at or above the object.
  static Canvas* RootOf(const GameObject& object);

 protected:
  void Awake() override;
};

}  // namespace engine::ui
