#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ShapeAt(const Pose& pose) const {
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  shape.center = pose.position + pose.rotation * Scale(pose.scale, center());
  shape.rotation = pose.rotation;
  const float largest = std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
  shape.radius = mRadius * largest;
  shape.halfExtents = Vector3::One() * shape.radius;
  return shape;
}

}  // namespace engine
