#include "engine/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Lanes.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {
std::string_view EnumName(SplineSpeedUnit unit) {
  switch (unit) {
    case SplineSpeedUnit::UnitsPerSecond:
      return "UnitsPerSecond";
    case SplineSpeedUnit::FractionPerSecond:
      return "FractionPerSecond";
  }
  return "";
}

void SplineFollower::SetSpline(Spline* spline) {
  mSpline = spline;
  if (spline != nullptr) mPercent = spline->ClampPercent(mPercent);
  Place();
  Physics::SkipSweep(*gameObject());
}

void SplineFollower::SetPercent(double percent) {
  const Spline* s = spline();
  if (s != nullptr) {
    mPercent = s->ClampPercent(percent);
  } else {
    mPercent = std::isfinite(percent) ? std::clamp(percent, 0.0, 1.0) : 0.0;
  }
  Place();
  Physics::SkipSweep(*gameObject());
}

void SplineFollower::Advance(double seconds) {
  const Spline* s = spline();
  if (s == nullptr || mFollowSpeed == 0 || !(seconds > 0)) return;
  double delta = static_cast<double>(mFollowSpeed) * seconds;
  if (mSpeedUnit == SplineSpeedUnit::UnitsPerSecond) {
    const float length = s->length();
    if (length <= 0) return;
    delta /= length;
  }
  const double moved = mPercent + delta;
  if (s->closed()) {
    // Round and round: always within [0, 1) once moving.
    mPercent = moved - std::floor(moved);
    if (mPercent >= 1) mPercent = 0;
  } else {
    mPercent = std::clamp(moved, 0.0, 1.0);
  }
}

[[gnu::always_inline]] inline bool SplineFollower::TurnedLook(const Spline::WorldPose& pose, Quaternion& look) {
  // Made on the sample's second use: a sample used once (a moving follower) is not worth it.
  if (!mLookKept) KeepLocalLook();
  // A turn that keeps the world up takes the local look to the world look.
  if (!mLookTurns || !pose.turnsAboutUp()) return false;
  look = lanes::SignLikeLookRotation(lanes::Product(pose.turn(), mLocalLook));
  return true;
}

void SplineFollower::Place() {
  const Spline* s = spline();
  if (s == nullptr) return;
  std::uint64_t shape = 0;
  const Spline::WorldPose& pose = s->Pose(shape);
  const bool newSample = shape != mSampleShape || mPercent != mSamplePercent;
  if (newSample) {
    mSample = s->SampleLocal(mPercent);
    mSampleShape = shape;
    mSamplePercent = mPercent;
    mLookKept = false;
  }
  Transform& t = gameObject()->transform();
  if (!mApplyRotation) {
    t.SetPosition(s->ToWorldPoint(mSample));
    return;
  }
  // The turned kept look needs no world direction.
  if (!newSample) {
    Quaternion look;
    if (TurnedLook(pose, look)) {
      t.SetPositionAndRotation(pose.Point(mSample), look);
      return;
    }
  }
  const Spline::Sample sample = s->ToWorld(mSample);
  t.SetPositionAndRotation(sample.position, Quaternion::LookRotation(sample.direction, Vector3::Up()));
}

void SplineFollower::KeepLocalLook() {
  const Vector3 direction = mSample.derivative.Normalized();
  // Near up, the look picks its right from fixed axes, which a turn does not carry along.
  mLookTurns = direction.x * direction.x + direction.z * direction.z >= 0.01F;
  mLocalLook = Quaternion::LookRotation(direction, Vector3::Up());
  mLookKept = true;
}

void SplineFollower::Update() {
  // Most followers stand still and follow only their spline's turn.
  if (mFollowSpeed != 0) Advance(Time::deltaTime());
  Place();
}

void SplineFollower::RemapReferences(const CloneMap& map) { mSpline = map.Map(mSpline); }

}  // namespace engine
