#pragma once
// The part of an image's rectangle that is shown, as triangles in unit
// coordinates (0..1 across the rectangle, origin bottom-left), which double
// as texture coordinates. A simple image is the whole rectangle; a filled
// one shows fillAmount of it from its origin edge, corner or angle.

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Image.h"

namespace pinloop::render {

struct FillSettings {
  engine::ui::FillMethod method = engine::ui::FillMethod::Radial360;
  int origin = 0;
  bool clockwise = true;
  float amount = 1;
};

// Three points a triangle; empty when nothing is shown.
std::vector<engine::Vector2> FillTriangles(const FillSettings& fill);
// The image's own settings; the whole rectangle for anything but a filled image.
std::vector<engine::Vector2> ImageTriangles(const engine::ui::Image& image);

}  // namespace pinloop::render
