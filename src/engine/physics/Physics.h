#pragma once
// The trigger physics pass, run once per frame at the engine's physics stage.
//
// Each collider keeps the pose it had at the previous pass; a pass sweeps every
// collider from there to where it is now (see RigidMotion) and samples each
// nearby pair often enough that neither moves more than a fraction of the
// smaller one's size between samples. So a small, fast runner passing a small
// pin is met exactly once, whatever the frame rate or speed factor. (Pairs
// carried by one motion, such as runners on the same turning track, keep
// their relative placement and need a single sample however fast they go.) Every
// change of contact found in the frame is then delivered in the order it
// happened (ties: in the order the colliders were enabled), first to the
// listeners of the collider enabled first, then to the other's.
//
// A collider that stops taking part while in contact (disabled, its object
// deactivated or destroyed) ends its contacts at once with an exit to both
// sides; a collider being destroyed starts no new contacts. A newly enabled
// collider is not swept: it meets what it overlaps where it appears.

#include <cstdint>

namespace engine {

class Collider;
class GameObject;

struct PhysicsStats {
  int colliders = 0;
  int pairsSwept = 0;    // pairs whose swept bounds met
  int overlapTests = 0;  // sampled pair tests
  int maxSubSteps = 0;   // most samples taken for one pair
  int events = 0;        // contact changes found
};

class Physics {
 public:
  // Samples a pair so that its colliders move at most this fraction of the
  // smaller one's thinnest half-size between samples...
  static constexpr float kStepFraction = 0.5F;
  // ...but never more often than this per frame (a jump across the world).
  static constexpr int kMaxSubSteps = 256;

  // One pass; the engine runs it each frame.
  static void Simulate();

  // The colliders on `root` and below take their current placement at the
  // next pass without a sweep (the object was put there, not moved there).
  static void SkipSweep(GameObject& root);

  static bool InContact(const Collider& a, const Collider& b);
  // What the last pass did.
  static const PhysicsStats& LastStats();

 private:
  friend class Collider;
  static void Register(Collider& collider);
  static void Unregister(Collider& collider);
  static void SkipSweep(Collider& collider);
};

}  // namespace engine
