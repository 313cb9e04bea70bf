#pragma once
// The one light of the 3D scene: a directional light from above, a little
// from the front and the left, over an ambient term. The shader and anything
// that predicts a pixel (the screenshot probes) share these numbers.

#include <algorithm>

#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace pinloop::render {

// Where the light goes, in world space (unit length).
inline engine::Vector3 LightDirection() { return engine::Vector3{0.35F, -1.0F, 0.45F}.Normalized(); }
inline constexpr float kAmbient = 0.45F;
inline constexpr float kDiffuse = 0.55F;

// A surface of `color` with the unit `normal` facing the viewer, as lit.
inline engine::ui::Color Shade(engine::ui::Color color, engine::Vector3 normal) {
  const engine::Vector3 light = LightDirection();
  const float diffuse = std::max(-(normal.x * light.x + normal.y * light.y + normal.z * light.z), 0.0F);
  const float k = kAmbient + kDiffuse * diffuse;
  return {color.r * k, color.g * k, color.b * k, color.a};
}

}  // namespace pinloop::render
