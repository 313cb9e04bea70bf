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
  const Quaternion delta = TurnFromTo(from, to).Normalized();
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

}  // namespace engine
