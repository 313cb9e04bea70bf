#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ShapeAt(const Pose& pose) const {
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  // Most spheres sit on their object's origin (a runner's body): nothing to turn.
  const Vector3 offset = center();
  const bool onOrigin = offset.x == 0 && offset.y == 0 && offset.z == 0;
  shape.center = onOrigin ? pose.position : pose.position + pose.rotation * Scale(pose.scale, offset);
  shape.rotation = pose.rotation;
  const float largest = std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
  shape.radius = mRadius * largest;
  shape.halfExtents = Vector3::One() * shape.radius;
  return shape;
}

}  // namespace engine
