#pragma once
// A sphere; under a non-uniform scale its radius follows the largest axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  float radius() const { return mRadius; }
  void SetRadius(float radius) {
    mRadius = radius > 0 ? radius : 0;
    ShapeChanged();
  }

  WorldShape ShapeAt(const Pose& pose) const override;

 private:
  float mRadius = 0.5F;
};

}  // namespace engine
