#pragma once
// Overlap tests between collider shapes placed in the world.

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
float SmallestHalfSize(const WorldShape& shape);

}  // namespace engine
