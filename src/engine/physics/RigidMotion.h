#pragma once
// The path of an object between two poses, for sweeping colliders between
// frames. A pose change that turns is taken as the screw motion between the
// poses: a turn about a fixed axis plus a slide along it, so an object carried
// round by a turning track is swept along the arc it really travelled, not
// along the chord. A change without a turn is a straight line. (An object that
// spins while sliding straight is also swept along an arc; that only shows at
// turns of tens of degrees per frame.)

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/Pose.h"

namespace engine {

class RigidMotion {
 public:
  RigidMotion() = default;
  RigidMotion(const Pose& from, const Pose& to);

  // u from 0 (from) to 1 (to); both ends are exact. Scale changes linearly.
  Pose At(float u) const;
  // Length of the path of a point carried by the object, given where it is at the start.
  float PathLength(Vector3 startPoint) const;
  // Radians turned over the whole motion.
  float angle() const { return mAngle; }
  // The whole motion as x -> turn * x + shift (turn with w >= 0). Two objects
  // with the same turn and shift move as one: neither moves as seen from the other.
  Quaternion turn() const { return mTurn; }
  Vector3 shift() const { return mShift; }

  // The turn from one rotation to another, the shorter way round (w >= 0).
  static Quaternion TurnBetween(Quaternion from, Quaternion to);

 private:
  Pose mFrom;
  Pose mTo;
  bool mTurns = false;
  Quaternion mTurn;
  Vector3 mShift;
  Vector3 mAxis;
  float mAngle = 0;
  Vector3 mPivot;  // a point on the turning axis
  Vector3 mSlide;  // the part of the motion along the axis
};

// to * Inverse(from), the turn that takes one rotation to the other, unnormalised.
// With vector types the sixteen products are four vector products and each lane
// is summed in the order of the quaternion product, so it is that product to the bit.
inline Quaternion TurnFromTo(Quaternion from, Quaternion to) {
#if defined(__GNUC__) || defined(__clang__)
  using Lanes = float __attribute__((vector_size(16)));
  static_assert(sizeof(Quaternion) == sizeof(Lanes));
  Lanes a;
  Lanes f;
  std::memcpy(&a, &to, sizeof a);
  std::memcpy(&f, &from, sizeof f);
  const Lanes b = f * Lanes{-1, -1, -1, 1};
  // A product taken away is the same as one added and then negated, which a
  // product by -1 does exactly; so every term is one lane shuffle of each side.
  const Lanes sum =
      __builtin_shufflevector(a, a, 3, 3, 3, 3) * b +
      __builtin_shufflevector(a, a, 0, 1, 2, 0) * __builtin_shufflevector(b, b, 3, 3, 3, 0) * Lanes{1, 1, 1, -1} +
      __builtin_shufflevector(a, a, 1, 2, 0, 1) * __builtin_shufflevector(b, b, 2, 0, 1, 1) * Lanes{1, 1, 1, -1} +
      __builtin_shufflevector(a, a, 2, 0, 1, 2) * __builtin_shufflevector(b, b, 1, 2, 0, 2) * Lanes{-1, -1, -1, -1};
  return {sum[0], sum[1], sum[2], sum[3]};
#else
  return to * Inverse(from);
#endif
}

// Upper bounds on what a RigidMotion between the poses would give, from the
// poses alone: far cheaper than building the motion, for telling which sweeps
// cannot meet. Both are infinite for a turn of more than 120 degrees.
struct MotionBound {
  float angle = 0;  // at least angle()
  float path = 0;   // at least PathLength(startPoint)
  // At least the ratio of a path to the distance between its ends.
  float chordFactor = 0;
};
// `endPoint` is where the motion takes `startPoint` (the poses' scale is not
// used). Inline: every moving collider asks for it every frame.
inline MotionBound BoundMotion(const Pose& from, const Pose& to, Vector3 startPoint, Vector3 endPoint) {
  constexpr float kInfinite = std::numeric_limits<float>::infinity();
  // The turn as the motion makes it, unnormalised: sin and cos of half the angle, times its length.
  const Quaternion delta = TurnFromTo(from.rotation, to.rotation);
  const float sinHalf = Vector3{delta.x, delta.y, delta.z}.Magnitude();
  const float cosHalf = std::abs(delta.w);
  const float length = std::sqrt(sinHalf * sinHalf + cosHalf * cosHalf);
  if (!(cosHalf > 0.5F * length)) return {kInfinite, kInfinite, kInfinite};
  // Half the angle is asin(sinHalf / length), at most pi/2 times its argument.
  const float angle = 3.1416F * sinHalf / length;
  // Across the axis, an arc of angle a is longer than its chord by (a/2) / sin(a/2),
  // at most 1 / cos(a/2); along it nothing is added. A turn too small to place
  // adds at most twice the angle times the distance from the origin.
  const float chordFactor = length / cosHalf;
  const float chord = Distance(startPoint, endPoint);
  // (Nothing for a point on the object's origin, a runner's sphere: the same number without the work.)
  // Compared bit for bit, which is cheaper and enough: equal points give the same bound either way.
  const bool onOrigin = std::memcmp(&startPoint, &from.position, sizeof startPoint) == 0;
  float path = chord * chordFactor;
  if (!onOrigin) path += 2.0F * angle * Distance(startPoint, from.position);
  // Margins for rounding, relative to the sizes involved.
  constexpr float kRelative = 1e-3F;
  const auto size = [](Vector3 v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); };
  const float startSize = size(startPoint);
  const float scale = startSize + size(endPoint) + (onOrigin ? startSize : size(from.position)) + 1.0F;
  return {angle * (1 + kRelative) + 1e-6F, path * (1 + kRelative) + 1e-6F * scale, chordFactor * (1 + kRelative)};
}

}  // namespace engine
