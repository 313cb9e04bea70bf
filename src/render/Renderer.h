#pragma once
// Draws the current scene into the GL ES 3 context the host has made
// current: the interface's backdrop canvases (negative sortingOrder), the
// cameras' view of the 3D scene over them, then the rest of the interface,
// with the 3D shapes inside canvases in their places among the widgets.
// The host owns the window and the context; the renderer only reads the
// engine's scene and widgets and never changes them.

#include <memory>
#include <string>

#include "render/ComponentKinds.h"
#include "render/FrameScene.h"
#include "render/PngFile.h"
#include "render/UiCollector.h"

namespace pinloop::render {

class ScenePainter;
class UiPainter;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds shaders, meshes and textures in the current context; false with
  // a reason when the context cannot run them.
  bool Init(std::string& error);
  // One frame into the default framebuffer of `width` x `height` pixels.
  void Render(int width, int height);
  // Waits until the driver has drawn everything asked for so far.
  void Finish() const;
  // The default framebuffer as drawn so far, rows top first.
  RgbaImage ReadPixels(int width, int height) const;

 private:
  ComponentKinds mKinds;
  // What this frame draws, gathered once; kept so its memory is reused.
  FrameScene mFrame;
  UiFrame mUiFrame;
  std::unique_ptr<ScenePainter> mScene;
  std::unique_ptr<UiPainter> mUi;
  bool mReady = false;

  // Widgets and shapes in their order, each kind by its painter.
  void PaintInterface(int width, int height, const std::vector<UiDraw>& draws);
};

}  // namespace pinloop::render
