#pragma once
// The world camera: it stays a set distance behind a movable follow point
// and glides after it, lets the player drag or turn the view in one of the
// control modes, scales the view in two layers (a static one for the scene's
// set-up, smoothable, and a dynamic one for effects such as the touch
// speed-up), and widens the projection on screens taller than the reference
// so the width of the view stays the same. The scene-UI camera always gets
// the world camera's projection.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Color.h"
#include "framework/QvSingleton.h"

namespace engine {
class Transform;
}  // namespace engine

namespace pinloop {

enum class CtrlMode : int {
  None = 0,
  PlaneXZ = 1,
  X = 2,
  Y = 3,
  Z = 4,
  RotationFree = 5,
  RotationY = 6,
  PlaneXY = 7,
};
std::string_view EnumName(CtrlMode mode);
std::span<const CtrlMode> EnumMembers(CtrlMode);

class CameraMgr : public QvSingletonMonoBehavior<CameraMgr> {
 public:
  using FuncCanCtrl = std::function<bool()>;

  // Scene values (the rig sets them; see CameraRig).
  CtrlMode mCtrlMode = CtrlMode::None;
  bool mIsFixedWidth = true;
  engine::Handle<engine::Camera> mSceneUICamera;
  engine::Handle<engine::Camera> mCamera;
  engine::Handle<engine::GameObject> mCameraFollow;
  engine::Handle<engine::GameObject> mBornedCameraFollow;
  bool mOrthographic = false;
  float mOrthographicSize = 8;
  float mFieldOfView = 60;
  engine::Vector3 mCameraTargetPos;
  float mCameraDis = 10;
  engine::Vector3 mCameraEuler;
  engine::Vector3 CameraHighest;
  engine::Vector3 CameraBornPos;
  engine::Vector3 CameraLowest;
  float mMoveSensitive = 10;
  float mRotateSensitive = 180;
  float mDampTime = 0.05F;
  float mFollowDelay = 0.1F;
  std::string _mBackGround;
  engine::ui::Color _mBackGroundColor{1, 0.8F, 0.4F, 1};

  // Run-time state.
  float mCameraScale = 1;
  float mCameraBaseDis = 0;
  float mCameraDisScale = 1;
  float mCameraBaseOrth = 0;
  float mCameraOrthScale = 1;
  float mCameraStaticScale = 1;
  float mCameraStaticOrthScale = 1;
  float mCameraStaticDisScale = 1;
  // Height over width of the 750 x 1334 reference screen.
  float mStandardRatio = 1.778667F;
  float mLastRatio = 0;
  float mCameraBaseFov = 60;
  engine::Vector3 mRefFollowVelocity;
  engine::Vector3 mLastMousePos;
  engine::Vector3 mMoveDir;
  float mMoveSpeed = 0;
  bool mAutoMove = false;
  float mRefAutoMoveVelocity = 0;
  float mCameraBornDis = 0;
  // Whether the follow point is far from its upper bound on the moving axis.
  bool IsClosest = false;
  // Control permission; absent means always allowed.
  FuncCanCtrl mCanCtrl;
  float mScaleStaticTarget = 1;
  float mDelayTime = 0;
  float mScaleVelocity = 0;

  void Init();
  void LogicUpdate();

  engine::Camera* Camera() const { return mCamera.Get(); }
  engine::Camera* SceneUICamera() const { return mSceneUICamera.Get(); }
  // Null while there is no world camera.
  engine::Transform* mCameraTrans() const;
  bool CanCtrl() const;

  void ResetOrth(float orth);
  void ResetBaseOrth(float orth);
  void ResetFov(float fov);

  // mBackGround: the world camera clears depth only and the picture goes on
  // the first raw image among this object's children.
  void SetBackGround(const std::string& texture);
  // mBackGroundColor: the world camera clears to that colour.
  void SetBackGroundColor(engine::ui::Color color);
  void DefaultSetBG();

  void FixCamera();
  void RefreshRatio(bool isForce);
  engine::Routine RefreshRatioForever();

  // Dynamic layer.
  void ScaleScene(float multi);
  void ScaleByOrth(float multi);
  void ScaleByDis(float multi) { mCameraDisScale = multi; }
  // Static layer.
  void ScaleStaticScene(float multi);
  void ScaleStaticByOrth(float multi);
  void ScaleStaticByDis(float multi) { mCameraStaticDisScale = multi; }
  // The follow takes the same smoothing time, so the camera keeps pace with the scale.
  void ScaleStaticSceneByDelay(float multi, float delayTime);

  void ForceSetDis(float dis);
  void SetCameraFollow(engine::GameObject* follow) { mCameraFollow = follow; }
  void ResetFollow() { mCameraFollow = mBornedCameraFollow; }
  void ResetPos();
  void ChangePos(engine::Vector3 pos);

  // Turns obj the way the camera faces, with the camera's up.
  void LookCamera(engine::Transform& obj) const;
  engine::Vector3 PosOfDis(float dis) const;
  engine::Vector3 ScreenToWorldPoint(float x, float y) const;
  // A shake started while another runs ends that one first, so the follow
  // point always comes back to where it was before the shaking.
  void Shake(float secs, float strength);

  bool ClosestLast(float closeDis) const;
  void UpdateCloset(bool force);

  // Effective distance: base x static x dynamic.
  float EffectiveDis() const { return mCameraBaseDis * mCameraStaticDisScale * mCameraDisScale; }

 private:
  void MoveUpdate();
  void MoveCameraFollow(float x, float y);
  void ChangeCamera();
  void RotationUpdate();
  void ScaleUpdate();
  void FollowUpdate();
  engine::Transform* Follow() const;

  // Only a press seen while control was allowed starts a drag, so a press
  // made behind a window does not jump from a stale pointer position.
  bool mDragging = false;
  engine::Tween mShake;
  // The camera's angles, worked out again only when its world placement changed.
  std::uint64_t mEulerVersion = 0;
  engine::Vector3 mEulerSeen;
  // The inputs of the last frame that left the camera where it was.
  struct Rest {
    bool settled = false;
    std::uint64_t follow = 0;
    std::uint64_t camera = 0;
    float dis = 0;
  };
  Rest mRest;
  // The facing LookCamera gave for the camera's last rotation.
  struct Look {
    bool made = false;
    engine::Quaternion camera;
    engine::Quaternion look;
  };
  mutable Look mLook;
};

}  // namespace pinloop
