#pragma once
// The scene's user-interface root: one canvas per window layer and the camera
// that draws the interface. One per scene; a second one removes itself.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/WindowType.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace pinloop {

class UIRootTwoD : public engine::Component {
 public:
  // Null while the scene has none.
  static UIRootTwoD* Instance();

  engine::ui::Canvas* normalCanvas = nullptr;
  engine::ui::Canvas* modalCanvas = nullptr;
  engine::ui::Canvas* coinCanvas = nullptr;
  engine::ui::Canvas* modelUpCoinCanvas = nullptr;
  engine::ui::Canvas* tipCanvas = nullptr;
  engine::ui::Canvas* systemCanvas = nullptr;
  // The object of the camera that draws the interface layer.
  engine::Handle<engine::GameObject> UICamera;

  // The canvas of a layer; null for an unknown one.
  engine::ui::Canvas* CanvasOf(WindowType winType) const;
  // Under the layer's canvas, keeping the local placement.
  void SortWindow(engine::Transform& winTransform, WindowType winType);
  // The point of the plane of normalCanvas drawn over a world point: a
  // transform placed there covers the world object on the screen. Zero when
  // it cannot be converted (no world or interface camera, no normal canvas,
  // a point behind a perspective world camera).
  engine::Vector3 World2UIWorld(engine::Vector3 pos) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Builds the root: "UIRoot" with the six layer canvases (each scaled for the
// portrait reference screen, drawn in layer order) and "UICamera", and makes
// sure the event system runs.
UIRootTwoD* CreateUIRoot();

}  // namespace pinloop
