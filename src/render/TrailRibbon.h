#pragma once
// A trail's recorded points as a ribbon that faces the camera: each point
// is widened sideways (across the trail and the line of sight) by the
// trail's width there, and coloured from startColor at the newest end to
// endColor at the oldest, so it narrows and fades along its length. The
// object's current position leads the ribbon when it has moved on from the
// last recorded point.

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class TrailRenderer;
}

namespace pinloop::render {

struct RibbonVertex {
  float x, y, z;
  float r, g, b, a;
};

// Where the camera looks from: its position (`perspective`), or for an
// orthographic camera the way back towards it.
struct RibbonView {
  engine::Vector3 eyeOrBack;
  bool perspective = true;
};

// Appends triangles (three vertices each); nothing for fewer than two points.
void AppendTrailRibbon(const engine::TrailRenderer& trail, const RibbonView& view, std::vector<RibbonVertex>& out);

}  // namespace pinloop::render
