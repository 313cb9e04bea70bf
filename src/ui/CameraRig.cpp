/*
 * Builds the camera objects under one root and hands back the manager component that holds them. A
 * scene that already has a manager gets that one back with its values untouched. Otherwise the
 * cameras and the background are made first, and the manager is added last and given its
 * references and starting values.
 */
#include "ui/CameraRig.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/CameraMgr.h"

namespace pinloop {

namespace {

// Turns a layer index into its culling mask bit: layer 5 gives 1 << 5 = 32. The index must be 0 to
// 31, as a wider shift is undefined.
constexpr std::uint32_t LayerBit(int layer) { return 1U << static_cast<unsigned>(layer); }

// Below every window layer: the picture sits behind the world.
constexpr int kBackGroundSortingOrder = -1000;

}  // namespace

CameraMgr* CreateCameraRig() {
  if (CameraMgr* existing = engine::FindObjectOfType<CameraMgr>()) return existing;
  engine::GameObject* root = engine::CreateGameObject("CameraMgr");

  engine::GameObject* follow = engine::CreateGameObject("CameraFollow", root);

  engine::GameObject* cameraObject = engine::CreateGameObject("MainCamera", root);
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Takes both interface layers out and leaves the rest of the default mask alone. kUILayer2 is
  // drawn by the child camera below instead.
  camera->cullingMask &= ~(LayerBit(engine::ui::EventSystem::kUILayer) | LayerBit(engine::ui::EventSystem::kUILayer2));

  // Moves with the world camera and draws only the world-space interface.
  engine::GameObject* sceneUIObject = engine::CreateGameObject("SceneUICamera", cameraObject);
  auto* sceneUICamera = sceneUIObject->AddComponent<engine::Camera>();
  // Clearing only the depth keeps the colours already drawn, so the world stays visible around the
  // interface.
  sceneUICamera->clearFlags = engine::CameraClearFlags::Depth;
  sceneUICamera->cullingMask = LayerBit(engine::ui::EventSystem::kUILayer2);
  sceneUICamera->depth = 1;

  engine::GameObject* backGround = engine::ui::CreateUIObject("BackGround", root);
  auto* canvas = backGround->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = kBackGroundSortingOrder;
  engine::GameObject* picture = engine::ui::CreateUIObject("Picture", backGround);
  engine::ui::RectOf(*picture).FillParent();
  auto* image = picture->AddComponent<engine::ui::RawImage>();
  // A picture, not a control: taps go through to the world.
  image->raycastTarget = false;

  // These fields are set after AddComponent returns, so code that the component runs while being
  // added cannot count on them.
  auto* mgr = root->AddComponent<CameraMgr>();
  mgr->mCamera = camera;
  mgr->mSceneUICamera = sceneUICamera;
  mgr->mCameraFollow = follow;
  mgr->mCtrlMode = CtrlMode::None;
  mgr->mOrthographic = false;
  mgr->mCameraTargetPos = engine::Vector3::Zero();
  mgr->mCameraDis = 16;
  mgr->mCameraEuler = {55, 0, 0};
  mgr->CameraLowest = {-5, -2, -5};
  mgr->CameraHighest = {5, 5, 5};
  return mgr;
}

}  // namespace pinloop
