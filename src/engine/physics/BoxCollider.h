#pragma once
// A box along its object's axes, turned with the object's rotation.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  // Full edge lengths in the object's own space.
  Vector3 size() const { return mSize; }
  void SetSize(Vector3 size);

  WorldShape ShapeAt(const Pose& pose) const override;

 private:
  Vector3 mSize = Vector3::One();
};

}  // namespace engine
