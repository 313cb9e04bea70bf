/*
 * Builds a collider's world box from its size, its centre and the object's pose.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  mSize = {std::max(size.x, 0.0F), std::max(size.y, 0.0F), std::max(size.z, 0.0F)};
  ShapeChanged();
}

WorldShape BoxCollider::ShapeAt(const Pose& pose) const {
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.center = pose.position + pose.rotation * Scale(pose.scale, center());
  shape.rotation = pose.rotation;
  // The absolute value keeps mirrored objects valid: size 3 at scale -2 gives a half extent of 3.
  shape.halfExtents = {std::abs(pose.scale.x) * mSize.x * 0.5F, std::abs(pose.scale.y) * mSize.y * 0.5F,
                       std::abs(pose.scale.z) * mSize.z * 0.5F};
  // Half the diagonal, so a sphere of this radius reaches the corners.
  shape.radius = shape.halfExtents.Magnitude();
  return shape;
}

}  // namespace engine
