#pragma once
// Base of the trigger colliders. A collider takes part in the physics pass
// while it is enabled on an active object; its world placement comes from its
// object's transform (position, rotation, lossy scale) and its own centre.
// Only triggers are simulated: a pair where neither side is a trigger never
// meets, and neither do two colliders on the same object.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Pose.h"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger() const { return mIsTrigger; }
  void SetIsTrigger(bool trigger) { mIsTrigger = trigger; }
  // In the object's own space.
  Vector3 center() const { return mCenter; }
  void SetCenter(Vector3 center) {
    mCenter = center;
    ShapeChanged();
  }

  // The shape in the world for the object at `pose`.
  virtual WorldShape ShapeAt(const Pose& pose) const = 0;
  // The shape where the object is now.
  WorldShape WorldShapeNow() const;
  // Names the settings the shape is made from: changes whenever one of them does.
  std::uint64_t shapeVersion() const { return mShapeVersion; }

  // The object was put somewhere rather than moved there: the next pass
  // takes the current placement without sweeping the way to it.
  void SkipSweep();

 protected:
  Collider() = default;
  // A copy carries the settings, not the membership of the physics pass.
  Collider(const Collider& other) : Component(other), mCenter(other.mCenter), mIsTrigger(other.mIsTrigger) {}

  void OnEnable() override;
  void OnDisable() override;
  // Every setting that ShapeAt reads calls this, so a shape made before can be kept until then.
  void ShapeChanged() { ++mShapeVersion; }

 private:
  friend class Physics;
  Vector3 mCenter;
  bool mIsTrigger = true;
  std::uint64_t mSerial = 0;  // the physics pass's number for this time enabled; 0 while out
  std::uint64_t mShapeVersion = 0;
};

}  // namespace engine
