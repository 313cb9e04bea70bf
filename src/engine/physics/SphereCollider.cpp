#include "engine/physics/SphereCollider.h"

namespace engine {

WorldShape SphereCollider::ShapeAt(const Pose& pose) const {
  // Most spheres sit on their object's origin (a runner's body).
  const Vector3 offset = center();
  if (offset == Vector3::Zero()) return OnOrigin(pose, mRadius);
  WorldShape shape = OnOrigin(pose, mRadius);
  shape.center = pose.position + pose.rotation * Scale(pose.scale, offset);
  return shape;
}

}  // namespace engine
