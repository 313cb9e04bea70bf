#include "engine/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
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

void SplineFollower::Place() {
  const Spline* s = spline();
  if (s == nullptr) return;
  const std::uint64_t shape = s->shapeVersion();
  if (shape != mSampleShape || mPercent != mSamplePercent) {
    mSample = s->SampleLocal(mPercent);
    mSampleShape = shape;
    mSamplePercent = mPercent;
  }
  const Spline::Sample sample = s->ToWorld(mSample);
  Transform& t = transform();
  if (mApplyRotation) {
    t.SetPositionAndRotation(sample.position, Quaternion::LookRotation(sample.direction, Vector3::Up()));
  } else {
    t.SetPosition(sample.position);
  }
}

void SplineFollower::Update() {
  Advance(Time::deltaTime());
  Place();
}

void SplineFollower::RemapReferences(const CloneMap& map) { mSpline = map.Map(mSpline); }

}  // namespace engine
