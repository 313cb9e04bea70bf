#pragma once
// The interface as a list of widgets to draw, bottom first: root canvases
// by sortingOrder (equal orders in hierarchy order), a nested canvas with
// overrideSorting in its own place, and inside each canvas its objects in
// hierarchy order, later siblings on top. Inactive objects, disabled
// canvases (with everything below them), disabled widgets, widgets without
// any alpha left and raw images without a texture are not drawn. Widgets
// below an enabled RectMask carry its clip (the overlap of all such masks).
//
// Canvases with a negative sortingOrder are the backdrop: the renderer draws
// them behind the 3D world (after the camera's clear), the rest over it.
//
// 3D shapes inside a canvas (a runner model in a window's slot) are laid out
// in the canvas's units, not in the world: no world camera can show them.
// They are drawn in their place among the widgets, where a camera takes
// their layer (the interface camera takes the interface layer): over what
// comes before them in the canvas, under what comes after. Their depth is
// their own, not the world's.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "render/ComponentKinds.h"
#include "render/FrameScene.h"

namespace engine {
class MeshRenderer;
}

namespace engine::ui {
class Graphic;
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace pinloop::render {

struct UiDraw {
  // Exactly one of these is set.
  const engine::ui::Image* image = nullptr;
  const engine::ui::RawImage* rawImage = nullptr;
  const engine::ui::Text* text = nullptr;
  const engine::MeshRenderer* mesh = nullptr;
  // A shape's unit primitive to screen pixels (x, y from the bottom-left,
  // z away from the viewer, pixels too).
  engine::Matrix4x4 model;
  // The widget's rectangle in its own units, and the map to screen pixels.
  engine::ui::Rect rect;
  engine::ui::Affine2 toScreen;
  // The tint with the group alpha applied (a shape's colour likewise).
  engine::ui::Color color;
  // Only the part inside `clip` (screen pixels) shows, when clipped.
  bool clipped = false;
  engine::ui::Rect clip;

  // Null for a shape.
  const engine::ui::Graphic* graphic() const;
};

enum class UiLayer { Backdrop, Overlay };

struct UiFrame {
  std::vector<UiDraw> backdrop;
  std::vector<UiDraw> overlay;
  const std::vector<UiDraw>& operator[](UiLayer layer) const { return layer == UiLayer::Backdrop ? backdrop : overlay; }
};

// Both layers in one walk. Shapes inside canvases leave `frame.meshes`
// (the world cameras' list); `frame.cameras` says which layers are seen.
void CollectUiDraws(ComponentKinds& kinds, FrameScene& frame, UiFrame& out);
std::vector<UiDraw> CollectUiDraws(UiLayer layer);

// The overlap of two rectangles (empty, with zero size, when they miss).
engine::ui::Rect Intersect(const engine::ui::Rect& a, const engine::ui::Rect& b);

}  // namespace pinloop::render
