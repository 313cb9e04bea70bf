#pragma once
// A sphere; under a non-uniform scale its radius follows the largest axis.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  float radius() const { return mRadius; }
  void SetRadius(float radius) {
    mRadius = radius > 0 ? radius : 0;
    ShapeChanged();
  }

  // Final: the physics pass makes the shape of a sphere on its object's origin with OnOrigin itself.
  WorldShape ShapeAt(const Pose& pose) const final;

  // The shape of a sphere of `radius` on the origin of an object at `pose`:
  // nothing to turn. Inline for the pass, which makes one per moving runner per frame.
  static WorldShape OnOrigin(const Pose& pose, float radius) {
    WorldShape shape;
    shape.kind = WorldShape::Kind::Sphere;
    shape.center = pose.position;
    shape.rotation = pose.rotation;
    const float largest = std::max({std::abs(pose.scale.x), std::abs(pose.scale.y), std::abs(pose.scale.z)});
    shape.radius = radius * largest;
    shape.halfExtents = Vector3::One() * shape.radius;
    return shape;
  }

 private:
  float mRadius = 0.5F;
};

}  // namespace engine
