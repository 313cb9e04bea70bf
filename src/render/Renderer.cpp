/*
 * Runs a frame in fixed order: gather the scene, collect interface draws from it, paint the scene
 * with the backdrop supplied as a callback, then paint the overlay. The two painters share the
 * interface work, split into runs of widgets and of shapes. Init must succeed first; until then
 * Render and Finish do nothing.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "render/Gl.h"
#include "render/ScenePainter.h"
#include "render/UiPainter.h"

namespace pinloop::render {

Renderer::Renderer() : mScene(std::make_unique<ScenePainter>()), mUi(std::make_unique<UiPainter>()) {}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
  // glGetString returns null without a current context, which makes it a cheap test before any
  // shader is built.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr) {
    error = "no GL context is current";
    return false;
  }
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  engine::Log::Info(std::string("Renderer: ") + version + " on " + (renderer ? renderer : "an unknown device"));
  if (!mScene->Init() || !mUi->Init()) {
    error = "the shaders do not build in this GL context (see the log)";
    return false;
  }
  mReady = true;
  return true;
}

void Renderer::Render(int width, int height) {
  if (!mReady || width <= 0 || height <= 0) return;
  GatherFrameScene(mKinds, mFrame);
  CollectUiDraws(mKinds, mFrame, mUiFrame);
  // The backdrop is passed as a callback so that the scene painter can draw it at its own point in
  // the frame, beneath the cameras' view.
  mScene->Paint(width, height, mFrame, [&] { PaintInterface(width, height, mUiFrame.backdrop); });
  PaintInterface(width, height, mUiFrame.overlay);
  mUi->EndFrame();
}

// Groups neighbours of the same kind into one painter call without reordering them, as later draws
// cover earlier ones. Widget, widget, shape, widget becomes three runs of 2, 1 and 1.
void Renderer::PaintInterface(int width, int height, const std::vector<UiDraw>& draws) {
  const std::span<const UiDraw> all(draws);
  for (std::size_t first = 0; first < all.size();) {
    const bool shapes = all[first].mesh != nullptr;
    std::size_t end = first + 1;
    while (end < all.size() && (all[end].mesh != nullptr) == shapes) ++end;
    const std::span<const UiDraw> run = all.subspan(first, end - first);
    if (shapes) mScene->PaintInterfaceShapes(width, height, run);
    else mUi->Paint(width, height, run);
    first = end;
  }
}

void Renderer::Finish() const {
  if (mReady) glFinish();
}

RgbaImage Renderer::ReadPixels(int width, int height) const {
  RgbaImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  // Rows must be packed tightly to match the buffer: under an alignment of 8, a row 3 pixels wide
  // would take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL counts rows from the bottom, pictures from the top.
  image.pixels.resize(bottomUp.size());
  // With height 3, picture row 0 is copied from GL row 2.
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  // The window shows the picture opaque whatever its alpha holds.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace pinloop::render
