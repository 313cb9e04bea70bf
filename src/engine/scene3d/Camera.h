#pragma once
// A camera on a scene object. It looks along the +Z axis of its transform
// (left-handed world, Y up). Screen points are in pixels with the origin at
// the bottom-left corner of the screen of engine::Input; viewport points are
// the same in fractions 0..1. The z of a screen or viewport point is the
// distance in front of the camera along its forward axis.
//
// The matrices follow the usual engine conventions: worldToCameraMatrix maps
// the world into a right-handed camera space that looks along -Z, and
// projectionMatrix maps camera space to clip space with depth -1..1 (the
// OpenGL form). Clip space needs the homogeneous divide: use
// ProjectPoint, not Matrix4x4::MultiplyPoint, for it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/scene3d/Ray.h"
#include "engine/ui/Color.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
std::string_view EnumName(CameraClearFlags flags);
std::span<const CameraClearFlags> EnumMembers(CameraClearFlags);

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view height, world units
  float nearClipPlane = 0.3F;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  ui::Color backgroundColor{0.19F, 0.30F, 0.47F, 0};
  // A picture drawn behind everything, by texture name (empty: none).
  std::string backgroundTexture;
  // Lower depths are drawn first.
  float depth = 0;
  // One bit per layer; all layers by default.
  std::uint32_t cullingMask = 0xFFFFFFFFU;

  bool Renders(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1U << layer)) != 0; }

  // Width over height of the screen, unless set.
  float aspect() const;
  void SetAspect(float aspect) { mAspect = aspect; }
  void ResetAspect() { mAspect = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point: away from the camera for a
  // perspective camera, along its forward axis for an orthographic one.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera", in
  // the order the objects were created; null when there is none.
  static Camera* main();
  // Enabled cameras on active objects by depth (creation order for equal depths).
  static std::vector<Camera*> allCameras();

 private:
  float mAspect = 0;
};

// A point through a full 4x4 matrix with the homogeneous divide.
Vector3 ProjectPoint(const Matrix4x4& matrix, Vector3 point);

}  // namespace engine
