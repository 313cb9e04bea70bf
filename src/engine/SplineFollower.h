#pragma once
// Keeps its object on a spline at a fraction 0..1 of the spline's length.
// Each Update it moves the fraction by its speed, wraps round on a closed
// spline (stops at the ends of an open one), and puts the object there in the
// world: position on the path, forward along the tangent, up as close to the
// world's up as it can be. With speed 0 it still follows the spline as the
// spline itself moves or turns.

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Spline.h"

namespace engine {

enum class SplineSpeedUnit {
  UnitsPerSecond,     // world units along the path per second of game time
  FractionPerSecond,  // fractions of the whole path per second of game time
};
std::string_view EnumName(SplineSpeedUnit unit);

class SplineFollower : public ComponentOf<SplineFollower> {
 public:
  Spline* spline() const { return mSpline.Get(); }
  // Puts the object at its fraction on the new spline at once.
  void SetSpline(Spline* spline);

  double percent() const { return mPercent; }
  // Puts the object there at once. This is a placement, not a motion: its
  // colliders meet nothing on the way (move by speed for that). A fraction
  // already inside 0..1 is kept exactly as given.
  void SetPercent(double percent);

  // Negative speeds move back along the spline.
  float followSpeed() const { return mFollowSpeed; }
  void SetFollowSpeed(float speed) { mFollowSpeed = speed; }
  SplineSpeedUnit speedUnit() const { return mSpeedUnit; }
  void SetSpeedUnit(SplineSpeedUnit unit) { mSpeedUnit = unit; }
  // When off, only the position follows the spline.
  bool applyRotation() const { return mApplyRotation; }
  void SetApplyRotation(bool apply) { mApplyRotation = apply; }

  // Moves the fraction by `seconds` of motion at the follow speed, without placing the object.
  void Advance(double seconds);
  // Puts the object at its current fraction (nothing without a spline).
  void Place();

 protected:
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // The world look from the kept local look, when the spline's turn allows it (else false).
  bool TurnedLook(const Spline::WorldPose& pose, Quaternion& look);
  void KeepLocalLook();

  Handle<Spline> mSpline;
  double mPercent = 0;
  // The place in the spline's own space, kept while the spline's shape and the fraction stay:
  // a turning spline then costs only the mapping into the world.
  std::uint64_t mSampleShape = 0;  // 0: none kept
  double mSamplePercent = 0;
  Spline::LocalSample mSample;
  // The look along the kept sample in the spline's space, made on the sample's second use: a
  // spline turning about the world up then turns it with a product instead of a fresh look.
  bool mLookKept = false;
  bool mLookTurns = false;  // the local direction is far enough from up for that
  Quaternion mLocalLook;
  float mFollowSpeed = 0;
  SplineSpeedUnit mSpeedUnit = SplineSpeedUnit::UnitsPerSecond;
  bool mApplyRotation = true;
};

}  // namespace engine
