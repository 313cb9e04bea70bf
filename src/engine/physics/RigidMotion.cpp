#include "engine/physics/RigidMotion.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Below this turn (radians) the motion is taken as straight: the turning axis
// would be too far away to place accurately in single precision.
constexpr float kMinTurn = 1e-4F;

Quaternion Turn(Vector3 axis, float radians) {
  const float s = std::sin(radians * 0.5F);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5F)};
}

}  // namespace

Quaternion RigidMotion::TurnBetween(Quaternion from, Quaternion to) {
  const Quaternion delta = (to * Inverse(from)).Normalized();
  return delta.w < 0 ? Quaternion{-delta.x, -delta.y, -delta.z, -delta.w} : delta;
}

RigidMotion::RigidMotion(const Pose& from, const Pose& to) : mFrom(from), mTo(to) {
  const Quaternion delta = TurnBetween(from.rotation, to.rotation);
  mTurn = delta;
  mShift = to.position - delta * from.position;
  const Vector3 v{delta.x, delta.y, delta.z};
  const float sinHalf = v.Magnitude();
  mAngle = 2.0F * std::atan2(sinHalf, delta.w);
  if (mAngle < kMinTurn) return;
  mTurns = true;
  mAxis = v / sinHalf;
  // The motion is x -> R x + t. Split t along the axis and across it; across
  // it, the motion is a turn about a point c with (I - R) c = t_across, which
  // for a turn by angle a is c = (t_across + cot(a/2) axis x t_across) / 2.
  const Vector3 t = mShift;
  mSlide = mAxis * Dot(t, mAxis);
  const Vector3 across = t - mSlide;
  const float cotHalf = delta.w / sinHalf;
  mPivot = (across + Cross(mAxis, across) * cotHalf) * 0.5F;
}

Pose RigidMotion::At(float u) const {
  if (u <= 0) return mFrom;
  if (u >= 1) return mTo;
  Pose pose;
  pose.scale = Lerp(mFrom.scale, mTo.scale, u);
  if (!mTurns) {
    pose.position = Lerp(mFrom.position, mTo.position, u);
    pose.rotation = Slerp(mFrom.rotation, mTo.rotation, u);
    return pose;
  }
  const Quaternion turn = Turn(mAxis, mAngle * u);
  pose.position = mPivot + turn * (mFrom.position - mPivot) + mSlide * u;
  pose.rotation = turn * mFrom.rotation;  // both unit: no need to normalise a sample
  return pose;
}

float RigidMotion::PathLength(Vector3 startPoint) const {
  if (!mTurns) {
    // A turn too small to place still carries points off the object's origin a little.
    return Distance(mFrom.position, mTo.position) + Distance(startPoint, mFrom.position) * mAngle;
  }
  const Vector3 offset = startPoint - mPivot;
  const Vector3 across = offset - mAxis * Dot(offset, mAxis);
  const float arc = mAngle * across.Magnitude();
  return std::sqrt(arc * arc + mSlide.SqrMagnitude());
}

MotionBound BoundMotion(const Pose& from, const Pose& to, Vector3 startPoint, Vector3 endPoint) {
  constexpr float kInfinite = std::numeric_limits<float>::infinity();
  // The turn as the motion makes it, unnormalised: sin and cos of half the angle, times its length.
  const Quaternion delta = to.rotation * Inverse(from.rotation);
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
  const float path = chord * chordFactor + 2.0F * angle * Distance(startPoint, from.position);
  // Margins for rounding, relative to the sizes involved.
  constexpr float kRelative = 1e-3F;
  const auto size = [](Vector3 v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); };
  const float scale = size(startPoint) + size(endPoint) + size(from.position) + 1.0F;
  return {angle * (1 + kRelative) + 1e-6F, path * (1 + kRelative) + 1e-6F * scale, chordFactor * (1 + kRelative)};
}

}  // namespace engine
