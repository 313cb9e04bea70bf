/*
 * Runs the camera rig frame by frame: pointer input moves the follow point or turns the camera,
 * the static scale eases to its target, and the camera then closes in on its place behind the
 * follow point. The view size is a base value times a static and a dynamic factor, applied to the
 * distance in perspective and to the orthographic size otherwise. Init has to come first, because
 * it records those base values and starts the routine that watches the screen ratio.
 */
#include "ui/CameraMgr.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RawImage.h"

namespace pinloop {

namespace {

constexpr std::array kCtrlModes{CtrlMode::None, CtrlMode::PlaneXZ,      CtrlMode::X,         CtrlMode::Y,
                                CtrlMode::Z,    CtrlMode::RotationFree, CtrlMode::RotationY, CtrlMode::PlaneXY};

// Keeps the spring from dividing by zero: a smoothing time of 0 becomes 0.0001, which covers
// practically the whole gap in one ordinary frame.
constexpr float kMinSmoothTime = 0.0001F;
constexpr float kGlideStopSpeed = 0.1F;
constexpr float kScaleSnap = 0.01F;
constexpr float kFollowSnap = 0.01F;
constexpr float kClosestDis = 6;

// Stricter than ==: 0.0 and -0.0 count as different, while a NaN matches its own bit pattern. A
// match therefore means that a write would change nothing.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// SetPosition(position) would store exactly the local position the transform has.
bool WouldKeepPlace(const engine::Transform& t, engine::Vector3 position) {
  const engine::Transform* parent = t.parent();
  const engine::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(position) : position;
  const engine::Vector3 now = t.localPosition();
  return SameBits(local.x, now.x) && SameBits(local.y, now.y) && SameBits(local.z, now.z);
}

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

// Critically damped spring towards the target, never overshooting it; the
// velocity is the caller's state between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // A frame without time leaves both the value and the velocity alone, so the motion resumes as it
  // was.
  if (dt <= 0) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0F / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // The two tests agree when the result has reached or passed the target from the side it started
  // on. It is then pinned there and the velocity dropped, or the next frame would carry it past.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity, float smoothTime,
                           float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0F / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  const engine::Vector3 change = current - target;
  const engine::Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  engine::Vector3 output = target + (change + temp) * decay;
  // The vector form of the overshoot test: a positive dot product means the result lies beyond the
  // target in the direction of travel.
  if (engine::Dot(target - current, output - target) > 0) {
    output = target;
    velocity = engine::Vector3::Zero();
  }
  return output;
}

// The axis laid on the horizontal plane; a (nearly) vertical axis has no
// horizontal part and is kept as it is.
engine::Vector3 Horizontal(engine::Vector3 axis) {
  // Takes out the vertical part and restores length 1, so drag speed does not depend on the
  // camera's pitch: (0, -0.71, 0.71) becomes (0, 0, 0.71) and then (0, 0, 1).
  const engine::Vector3 flat = axis - engine::Vector3::Up() * engine::Dot(axis, engine::Vector3::Up());
  if (flat.SqrMagnitude() < std::numeric_limits<float>::epsilon()) return axis;
  return flat.Normalized();
}

// Orders the two bounds on each axis first, since std::clamp is undefined when low exceeds high;
// corners given in swapped order work too.
engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 low, engine::Vector3 high) {
  return {std::clamp(v.x, std::min(low.x, high.x), std::max(low.x, high.x)),
          std::clamp(v.y, std::min(low.y, high.y), std::max(low.y, high.y)),
          std::clamp(v.z, std::min(low.z, high.z), std::max(low.z, high.z))};
}

}  // namespace

std::string_view EnumName(CtrlMode mode) {
  switch (mode) {
    case CtrlMode::None: return "None";
    case CtrlMode::PlaneXZ: return "PlaneXZ";
    case CtrlMode::X: return "X";
    case CtrlMode::Y: return "Y";
    case CtrlMode::Z: return "Z";
    case CtrlMode::RotationFree: return "RotationFree";
    case CtrlMode::RotationY: return "RotationY";
    case CtrlMode::PlaneXY: return "PlaneXY";
  }
  // Reached only by a number cast to CtrlMode that matches no enumerator; the name is then empty.
  return {};
}
// The argument's value is ignored; its type alone picks the overload.
std::span<const CtrlMode> EnumMembers(CtrlMode) { return kCtrlModes; }

engine::Transform* CameraMgr::mCameraTrans() const {
  engine::Camera* camera = mCamera.Get();
  return camera != nullptr ? &camera->transform() : nullptr;
}

engine::Transform* CameraMgr::Follow() const {
  engine::GameObject* follow = mCameraFollow.Get();
  return follow != nullptr ? &follow->transform() : nullptr;
}

// FixCamera goes first, so that the camera already carries the configured projection when the base
// values are read back from it. Those bases must be in place before the ratio routine starts,
// because RefreshRatio multiplies them.
void CameraMgr::Init() {
  FixCamera();
  mBornedCameraFollow = mCameraFollow;
  if (engine::Camera* camera = Camera()) {
    mOrthographic = camera->orthographic;
    mOrthographicSize = camera->orthographicSize;
  }
  CameraBornPos = mCameraTargetPos;
  mCameraBornDis = mCameraBaseDis = mCameraDis;
  if (engine::Camera* camera = Camera()) {
    mCameraBaseOrth = camera->orthographicSize;
    mCameraBaseFov = camera->fieldOfView;
  }
  DefaultSetBG();
  engine::Engine::Get().routines().Start(RefreshRatioForever(), "RefreshRatioForever", this);
  const int width = engine::Input::screenWidth();
  const int height = engine::Input::screenHeight();
  engine::Log::Info(engine::Format("CameraMgr init ratio {0} {1}/{2}",
                                   static_cast<float>(height) / static_cast<float>(width), height, width));
}

// The order matters: input and scaling settle the follow point and the distance, and FollowUpdate
// then uses this frame's values. Run earlier, it would trail them by a frame.
void CameraMgr::LogicUpdate() {
  switch (mCtrlMode) {
    case CtrlMode::None: break;
    case CtrlMode::RotationFree:
    case CtrlMode::RotationY: RotationUpdate(); break;
    default: MoveUpdate(); break;
  }
  ScaleUpdate();
  FollowUpdate();
}

bool CameraMgr::CanCtrl() const { return !mCanCtrl || mCanCtrl(); }

// Changes the size in use but not mCameraBaseOrth, so the next recalculation in RefreshRatio
// starts from the old base. ResetBaseOrth is the one that lasts.
void CameraMgr::ResetOrth(float orth) {
  mOrthographicSize = orth;
  if (engine::Camera* camera = Camera()) camera->orthographicSize = orth;
  if (engine::Camera* camera = SceneUICamera()) camera->orthographicSize = orth;
}

void CameraMgr::ResetBaseOrth(float orth) {
  ResetOrth(orth);
  mCameraBaseOrth = orth;
}

void CameraMgr::ResetFov(float fov) {
  mFieldOfView = fov;
  if (engine::Camera* camera = Camera()) camera->fieldOfView = fov;
  if (engine::Camera* camera = SceneUICamera()) camera->fieldOfView = fov;
}

void CameraMgr::SetBackGround(const std::string& texture) {
  if (engine::Camera* camera = Camera()) camera->clearFlags = engine::CameraClearFlags::Depth;
  if (auto* image = gameObject()->GetComponentInChildren<engine::ui::RawImage>(true)) image->texture = texture;
}

void CameraMgr::SetBackGroundColor(engine::ui::Color color) {
  engine::Camera* camera = Camera();
  if (camera == nullptr) return;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = color;
}

// A background picture takes precedence; the colour is used only when no picture is set.
void CameraMgr::DefaultSetBG() {
  if (!_mBackGround.empty()) {
    SetBackGround(_mBackGround);
  } else {
    SetBackGroundColor(_mBackGroundColor);
  }
}

void CameraMgr::FixCamera() {
  for (engine::Camera* camera : {Camera(), SceneUICamera()}) {
    if (camera == nullptr) continue;
    camera->orthographic = mOrthographic;
    camera->fieldOfView = mFieldOfView;
    camera->orthographicSize = mOrthographicSize;
  }
  engine::Transform* follow = Follow();
  if (follow != nullptr) follow->SetLocalPosition(mCameraTargetPos);
  mCameraBaseDis = mCameraDis;
  engine::Transform* cameraTrans = mCameraTrans();
  if (cameraTrans == nullptr) return;
  // The rotation has to be set before the position, which is worked out from the camera's forward
  // axis. With the follow point at the origin, forward (0, 0, 1) and distance 10, the camera lands
  // at (0, 0, -10).
  cameraTrans->SetEulerAngles(mCameraEuler);
  if (follow != nullptr) cameraTrans->SetPosition(follow->position() - cameraTrans->forward() * mCameraDis);
}

void CameraMgr::RefreshRatio(bool isForce) {
  const float ratio =
      static_cast<float>(engine::Input::screenHeight()) / static_cast<float>(engine::Input::screenWidth());
  // mLastRatio starts at 0, so the first check on a real screen goes through. Scale changes pass
  // isForce, because they alter the size while the ratio stays the same.
  if (ratio == mLastRatio && !isForce) return;
  mLastRatio = ratio;
  const bool widen = mIsFixedWidth && ratio > mStandardRatio;
  if (mOrthographic) {
    float size = mCameraBaseOrth * mCameraStaticOrthScale * mCameraOrthScale;
    // The orthographic size measures height, so a taller screen needs proportionally more of it to
    // keep the width. At 750 x 1624 the ratio is about 2.165, 1.217 times the reference, and a
    // size of 8 becomes about 9.74.
    if (widen) size *= ratio / mStandardRatio;
    if (size != mOrthographicSize) ResetOrth(size);
  } else {
    float fov = mCameraBaseFov;
    if (widen) {
      // Visible height grows with the tangent of half the angle, not with the angle itself, so the
      // widening is applied to the tangent. A field of view of 60 on a screen 1.217 times the
      // reference ratio becomes about 70.2, not 73.
      fov = 2.0F * std::atan(ratio / mStandardRatio * std::tan(mCameraBaseFov * 0.5F * engine::kDeg2Rad)) *
            engine::kRad2Deg;
    }
    if (fov != mFieldOfView) ResetFov(fov);
  }
}

engine::Routine CameraMgr::RefreshRatioForever() {
  for (;;) {
    RefreshRatio(false);
    co_await engine::WaitForSeconds{1};
  }
}

// In orthographic mode the new size applies at once through a forced RefreshRatio. In perspective
// only the distance factor changes, and FollowUpdate glides the camera to the new distance.
void CameraMgr::ScaleScene(float multi) {
  if (multi == mCameraScale) return;
  mCameraScale = multi;
  if (mOrthographic) {
    ScaleByOrth(multi);
  } else {
    ScaleByDis(multi);
  }
}

void CameraMgr::ScaleByOrth(float multi) {
  mCameraOrthScale = multi;
  RefreshRatio(true);
}

void CameraMgr::ScaleStaticScene(float multi) {
  if (multi == mCameraStaticScale) return;
  mCameraStaticScale = multi;
  if (mOrthographic) {
    ScaleStaticByOrth(multi);
  } else {
    ScaleStaticByDis(multi);
  }
}

void CameraMgr::ScaleStaticByOrth(float multi) {
  mCameraStaticOrthScale = multi;
  RefreshRatio(true);
}

// Only stores the target and the times; ScaleUpdate does the easing over the following frames. The
// follow delay keeps this value after the scale has arrived.
void CameraMgr::ScaleStaticSceneByDelay(float multi, float delayTime) {
  mScaleStaticTarget = multi;
  mDelayTime = delayTime;
  mFollowDelay = delayTime;
}

// Replaces the base that EffectiveDis multiplies, so the scale factors still apply: with dis 12
// and a static factor of 1.5 the camera settles 18 away.
void CameraMgr::ForceSetDis(float dis) { mCameraDis = mCameraBornDis = mCameraBaseDis = dis; }

void CameraMgr::ResetPos() {
  engine::Log::Info("CamraMgr ResetPos");
  if (engine::Transform* follow = Follow()) follow->SetLocalPosition(CameraBornPos);
}

// The position is local to the follow point's parent and is not held to CameraLowest and
// CameraHighest here; ChangeCamera applies those bounds at the next drag or glide step.
void CameraMgr::ChangePos(engine::Vector3 pos) {
  engine::Log::Info("CamraMgr ChangePos");
  if (engine::Transform* follow = Follow()) follow->SetLocalPosition(pos);
}

void CameraMgr::LookCamera(engine::Transform& obj) const {
  const engine::Transform* cameraTrans = mCameraTrans();
  if (cameraTrans == nullptr) return;
  // Every floating text asks; the camera turns seldom, so the facing is kept by the camera's rotation.
  const engine::Quaternion camera = cameraTrans->rotation();
  const auto bits = [](const engine::Quaternion& q) { return std::bit_cast<std::array<std::uint32_t, 4>>(q); };
  // The rotation is compared bit for bit, so even the smallest turn renews the kept facing. The
  // made flag covers the first call, when there is nothing to compare with.
  if (!mLook.made || bits(mLook.camera) != bits(camera)) {
    mLook.look = engine::Quaternion::LookRotation(camera * engine::Vector3::Forward(), camera * engine::Vector3::Up());
    mLook.camera = camera;
    mLook.made = true;
  }
  obj.SetRotation(mLook.look);
}

engine::Vector3 CameraMgr::PosOfDis(float dis) const {
  const engine::Transform* cameraTrans = mCameraTrans();
  if (cameraTrans == nullptr) return engine::Vector3::Zero();
  return cameraTrans->position() + cameraTrans->forward() * dis;
}

engine::Vector3 CameraMgr::ScreenToWorldPoint(float x, float y) const {
  const engine::Camera* camera = Camera();
  if (camera == nullptr) return engine::Vector3::Zero();
  // The third component is the depth in front of the camera at which the screen point is placed.
  return camera->ScreenToWorldPoint({x, y, mCameraBaseDis});
}

void CameraMgr::Shake(float secs, float strength) {
  engine::Transform* follow = Follow();
  if (follow == nullptr) return;
  // Completing the running shake puts the point back where it started, so
  // the new one does not settle at a displaced place.
  mShake.Kill(true);
  mShake = engine::TweenShakePosition(*follow, secs, strength, 10, 90, false, true);
}

bool CameraMgr::ClosestLast(float closeDis) const {
  const engine::Transform* follow = Follow();
  if (follow == nullptr) return false;
  // Measured in the follow point's local space, like the bounds. With an upper bound of 20, a
  // closeDis of 6 and the point at 13, the room is 7 and the answer true; at 14 it is 6 and the
  // answer false. Modes without a single moving axis give false.
  const engine::Vector3 room = CameraHighest - follow->localPosition();
  switch (mCtrlMode) {
    case CtrlMode::X: return room.x > closeDis;
    case CtrlMode::Y: return room.y > closeDis;
    case CtrlMode::Z: return room.z > closeDis;
    default: return false;
  }
}

void CameraMgr::UpdateCloset(bool force) {
  const bool closest = ClosestLast(kClosestDis);
  if (closest != IsClosest || force) IsClosest = closest;
}

void CameraMgr::MoveUpdate() {
  UpdateCloset(false);
  if (CanCtrl()) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
      // The finger catches the view: a glide under way stops.
      mLastMousePos = pointer;
      mDragging = true;
      mAutoMove = false;
    } else if (engine::Input::GetMouseButton(0) && mDragging) {
      const float dt = FrameTime();
      // Without frame time there is no speed; the motion is taken next frame.
      if (dt > 0) {
        const float width = static_cast<float>(engine::Input::screenWidth());
        // Turns pixels into a speed; the minus sign moves the camera against the finger, so the
        // scene goes with it. On a screen 750 wide, 75 pixels at sensitivity 10 in 0.02 s give 50
        // units a second, which ChangeCamera multiplies by the same 0.02 into a step of 1 unit.
        const engine::Vector3 d = (pointer - mLastMousePos) / width * mMoveSensitive / dt * -1.0F;
        MoveCameraFollow(d.x, d.y);
        mLastMousePos = pointer;
      }
    }
    if (engine::Input::GetMouseButtonUp(0) && mDragging) {
      // The glide takes over the speed of the last drag frame. A finger held still before lifting
      // has already brought it to 0, so the view stays put.
      mAutoMove = true;
      mDragging = false;
    }
  }
  // Outside the permission check, so a glide already under way runs out even when control is
  // withdrawn. Only the speed is damped; the direction stays that of the last drag.
  if (mAutoMove) {
    mMoveSpeed = SmoothDamp(mMoveSpeed, 0, mRefAutoMoveVelocity, mDampTime, FrameTime());
    if (mMoveSpeed < kGlideStopSpeed) {
      mAutoMove = false;
    } else {
      ChangeCamera();
    }
  }
}

void CameraMgr::MoveCameraFollow(float x, float y) {
  const engine::Transform* cameraTrans = mCameraTrans();
  if (cameraTrans == nullptr) return;
  const engine::Vector3 right = Horizontal(cameraTrans->right());
  const engine::Vector3 forward = Horizontal(cameraTrans->forward());
  const engine::Vector3 up = engine::Vector3::Up();
  engine::Vector3 move;
  switch (mCtrlMode) {
    case CtrlMode::X: move = right * x; break;
    case CtrlMode::Y: move = up * y; break;
    case CtrlMode::Z: move = forward * y; break;
    case CtrlMode::PlaneXZ: move = right * x + forward * y; break;
    case CtrlMode::PlaneXY: move = right * x + up * y; break;
    default: break;
  }
  // Speed and direction are kept apart because the glide damps the one and reuses the other. The
  // threshold avoids dividing by a length of zero when the pointer has not moved.
  mMoveSpeed = move.Magnitude();
  mMoveDir = mMoveSpeed > 0.00001F ? move / mMoveSpeed : engine::Vector3::Zero();
  ChangeCamera();
}

void CameraMgr::ChangeCamera() {
  engine::Transform* follow = Follow();
  if (follow == nullptr) return;
  follow->SetPosition(follow->position() + mMoveDir * mMoveSpeed * FrameTime());
  // The step is taken in world space but the bounds are local, so the clamp needs a second write
  // after the move.
  follow->SetLocalPosition(Clamp(follow->localPosition(), CameraLowest, CameraHighest));
}

// Turns the camera in place; FollowUpdate then moves it behind the follow point along the new
// forward axis, which makes the view orbit that point. At sensitivity 180, a drag across half the
// screen width turns it by 90 degrees.
void CameraMgr::RotationUpdate() {
  if (!CanCtrl()) return;
  engine::Transform* cameraTrans = mCameraTrans();
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    mLastMousePos = pointer;
    mDragging = true;
  } else if (engine::Input::GetMouseButton(0) && mDragging && cameraTrans != nullptr) {
    const float width = static_cast<float>(engine::Input::screenWidth());
    const float dx = (pointer.x - mLastMousePos.x) / width * mRotateSensitive;
    const float dy = (pointer.y - mLastMousePos.y) / width * mRotateSensitive;
    mLastMousePos = pointer;
    if (mCtrlMode == CtrlMode::RotationFree) {
      cameraTrans->Rotate({-dy, dx, 0}, engine::Space::Self);
    } else {
      // Adding 360 before the remainder keeps a turn below zero in range: a yaw of 10 with dx -30
      // gives 340, not -20.
      const float yaw = std::fmod(dx + cameraTrans->eulerAngles().y + 360.0F, 360.0F);
      cameraTrans->SetEulerAngles({mCameraEuler.x, yaw, 0});
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) mDragging = false;
}

void CameraMgr::ScaleUpdate() {
  if (mCameraStaticScale == mScaleStaticTarget) return;
  float s = SmoothDamp(mCameraStaticScale, mScaleStaticTarget, mScaleVelocity, mDelayTime, FrameTime());
  // The spring only creeps up on its target, so the last hundredth is skipped: 1.495 on the way to
  // 1.5 becomes exactly 1.5, and the equality test at the top ends the work from the next frame
  // on.
  if (std::fabs(s - mScaleStaticTarget) < kScaleSnap) s = mScaleStaticTarget;
  // A frame without time returns the same scale; leaving here spares a forced projection refresh.
  if (s == mCameraStaticScale) return;
  mCameraStaticScale = s;
  if (mOrthographic) {
    ScaleStaticByOrth(s);
  } else {
    ScaleStaticByDis(s);
  }
}

void CameraMgr::FollowUpdate() {
  engine::Transform* cameraTrans = mCameraTrans();
  engine::Transform* follow = Follow();
  if (cameraTrans == nullptr || follow == nullptr) return;
  const float dis = EffectiveDis();
  const std::uint64_t followVersion = follow->worldVersion();
  // Settled last frame and nothing it depends on changed: this frame would
  // work out the same target and leave the camera where it is again.
  if (mRest.settled && mRest.follow == followVersion && mRest.camera == cameraTrans->worldVersion() &&
      SameBits(mRest.dis, dis)) {
    // The public fields are written even at rest, so a value set from outside since the last frame
    // does not linger in them.
    mCameraTargetPos = follow->localPosition();
    mCameraDis = dis;
    mCameraEuler = mEulerSeen;
    return;
  }
  // Cleared before the work and set again only by a snapped frame that moves nothing, so a camera
  // still gliding is never taken for settled.
  mRest.settled = false;
  const engine::Vector3 target = follow->position() - cameraTrans->forward() * dis;
  const engine::Vector3 current = cameraTrans->position();
  // Within 0.01 of the target the camera goes straight there, which ends the spring's ever smaller
  // steps and lets the rig come to rest.
  const bool snap = !(engine::Distance(current, target) >= kFollowSnap);
  const engine::Vector3 next =
      snap ? target : SmoothDamp(current, target, mRefFollowVelocity, mFollowDelay, FrameTime());
  // A camera at rest is not written again, so its world placement (and what
  // others derived from it) stays valid.
  if (WouldKeepPlace(*cameraTrans, next)) {
    // The glide's velocity only changes off the snap, so a snapped frame repeats exactly.
    if (snap) mRest = {true, followVersion, cameraTrans->worldVersion(), dis};
  } else {
    cameraTrans->SetPosition(next);
  }
  mCameraTargetPos = follow->localPosition();
  mCameraDis = dis;
  // Compared after the possible move above, so the angles are read again in the same frame that
  // changed the placement.
  if (cameraTrans->worldVersion() != mEulerVersion) {
    mEulerVersion = cameraTrans->worldVersion();
    mEulerSeen = cameraTrans->eulerAngles();
  }
  mCameraEuler = mEulerSeen;
}

}  // namespace pinloop
