/*
 * Ties a collider's enabled state to its place in the physics pass, and makes its world shape from
 * the object's current transform.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

WorldShape Collider::WorldShapeNow() const {
  const Transform& t = transform();
  return ShapeAt({t.position(), t.rotation(), t.lossyScale()});
}

void Collider::SkipSweep() { Physics::SkipSweep(*this); }

void Collider::OnEnable() { Physics::Register(*this); }

void Collider::OnDisable() { Physics::Unregister(*this); }

}  // namespace engine
