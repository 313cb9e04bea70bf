#pragma once
// Overlap tests between collider shapes placed in the world.

#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct WorldShape {
  enum class Kind { Sphere, Box };
  Kind kind = Kind::Sphere;
  Vector3 center;
  Quaternion rotation;  // box orientation
  Vector3 halfExtents;  // box half sizes along its own axes
  float radius = 0;     // sphere radius; for a box, the radius of a sphere around it
};

// Shapes that only touch do not overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// The thinnest half-size of the shape: the scale a sweep has to resolve.
// Inline: every moving collider asks for it every frame.
inline float SmallestHalfSize(const WorldShape& shape) {
  if (shape.kind == WorldShape::Kind::Sphere) return shape.radius;
  return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

}  // namespace engine
