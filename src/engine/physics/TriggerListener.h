#pragma once
// Mix-in for components that want trigger contacts. A contact is told to the
// listeners on the collider's own object or, when it has none, on its nearest
// ancestor that has one, so a runner can keep its collider on a child object.
// Listeners are told whether or not they are enabled, as long as they are not
// being destroyed.

namespace engine {

class Collider;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;

  // `other` is the collider met; other.gameObject() carries its tag and layer.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // Also told when either collider stops taking part (disabled, deactivated or
  // destroyed) while in contact, so counts of contacts always return to zero.
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
