#pragma once
// What a pixel of the next frame should show, worked out from the scene
// alone, without GL: the clear, the backdrop canvases, the nearest shape
// each camera's ray through the pixel meets (lit as the shader lights it),
// then the interface over it. A check of a screenshot compares the picture
// with these predictions, so it tests the renderer against the scene rather
// than against itself.
//
// The prediction is exact for flat colours; it is marked uncertain where the
// picture depends on more than the shapes' colours: text, translucent shapes
// and particles.

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Color.h"
#include "render/SceneCollector.h"
#include "render/UiCollector.h"

namespace engine {
class Camera;
class MeshRenderer;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace pinloop::render {

struct ProbeResult {
  // Opaque, as the screen shows it.
  engine::ui::Color color;
  bool certain = true;
  // The shape the pixel shows, if any (the last camera's that met one, or
  // a canvas's shape over the widgets).
  const engine::MeshRenderer* mesh = nullptr;
  // The topmost interface graphic at the pixel, if it is not under a shape.
  const engine::ui::Graphic* overlay = nullptr;
};

class ScreenProbe {
 public:
  // A snapshot of what is drawn now, on the screen size of engine::Input.
  ScreenProbe();
  ~ScreenProbe();
  ScreenProbe(const ScreenProbe&) = delete;
  ScreenProbe& operator=(const ScreenProbe&) = delete;

  // `screen` in pixels from the bottom-left corner (a pixel's centre is at .5).
  ProbeResult At(engine::Vector2 screen) const;

 private:
  struct CameraShapes;
  struct UiShape;

  void Blend(const std::vector<UiShape>& shapes, engine::Vector2 screen, ProbeResult& result,
             bool overlay) const;
  void BlendShapes(const std::vector<UiShape>& shapes, std::size_t first, std::size_t end, engine::Vector2 screen,
                   ProbeResult& result) const;

  std::vector<CameraShapes> mCameras;
  std::vector<UiShape> mBackdrop;
  std::vector<UiShape> mOverlay;
  engine::ui::Color mFirstClear;
};

}  // namespace pinloop::render
