/*
 * Converts points between world, camera, viewport and screen space and builds the matrices for it.
 * World points go through the view matrix, the projection and the divide by w; the way back is
 * computed directly from the field of view or orthographic size. Viewport and screen points carry
 * in z the distance in front of the camera, which the reverse conversions need. Cameras are looked
 * up in the current scene on each call.
 */
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {

namespace {
constexpr std::array kClearFlags{CameraClearFlags::Skybox, CameraClearFlags::SolidColor, CameraClearFlags::Depth,
                                 CameraClearFlags::Nothing};
// Keeps a point in the camera's own plane finite instead of dividing by zero.
constexpr float kMinW = 1e-7F;
}  // namespace

std::string_view EnumName(CameraClearFlags flags) {
  switch (flags) {
    case CameraClearFlags::Skybox: return "Skybox";
    case CameraClearFlags::SolidColor: return "SolidColor";
    case CameraClearFlags::Depth: return "Depth";
    case CameraClearFlags::Nothing: return "Nothing";
  }
  return "";
}
std::span<const CameraClearFlags> EnumMembers(CameraClearFlags) { return kClearFlags; }

Vector3 ProjectPoint(const Matrix4x4& m, Vector3 p) {
  const Vector3 affine = m.MultiplyPoint(p);
  float w = m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3];
  // Keeps the sign of w, so a point just behind the plane does not flip to the other side.
  if (std::abs(w) < kMinW) w = w < 0 ? -kMinW : kMinW;
  return affine / w;
}

float Camera::aspect() const {
  if (mAspect > 0) return mAspect;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const { return Input::screenWidth(); }
int Camera::pixelHeight() const { return Input::screenHeight(); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The transform's scale does not reach the view; camera space looks along -Z.
  Matrix4x4 view = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One()).Inverse();
  // Negating the third row flips view z: a point 5 units in front gets z = -5.
  for (float& v : view.m[2]) v = -v;
  return view;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  Matrix4x4 world = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One());
  // Inverse of the flip in worldToCameraMatrix: negating the third column flips z before the
  // rotation is applied.
  for (auto& row : world.m) row[2] = -row[2];
  return world;
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  const float n = nearClipPlane;
  const float f = farClipPlane;
  const float a = aspect();
  if (orthographic) {
    // The size is half the visible height: size 5 with aspect 2 shows x from -10 to 10 and y from
    // -5 to 5.
    p.m[0][0] = 1.0F / (orthographicSize * a);
    p.m[1][1] = 1.0F / orthographicSize;
    p.m[2][2] = -2.0F / (f - n);
    p.m[2][3] = -(f + n) / (f - n);
  } else {
    const float cot = 1.0F / std::tan(fieldOfView * 0.5F * kDeg2Rad);
    p.m[0][0] = cot / a;
    p.m[1][1] = cot;
    // Depth maps to -1 at the near plane and 1 at the far one. With n = 1 and f = 3 the two terms
    // are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    p.m[2][2] = -(f + n) / (f - n);
    p.m[2][3] = -2.0F * f * n / (f - n);
    // Makes w equal to -z, the distance ahead, so the divide shrinks far things.
    p.m[3][2] = -1;
    p.m[3][3] = 0;
  }
  return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
  const Vector3 ndc = ProjectPoint(projectionMatrix(), view);
  // Moves x and y from [-1, 1] to [0, 1]; z is the distance ahead in world units, not the
  // projected depth.
  return {(ndc.x + 1) * 0.5F, (ndc.y + 1) * 0.5F, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const float depth = viewport.z;
  // At 90 degrees and depth 10 the half height is 10. A perspective point with depth 0 therefore
  // lands on the camera position whatever its x and y.
  const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5F * kDeg2Rad) * depth;
  const float halfWidth = halfHeight * aspect();
  const Vector3 view{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, -depth};
  return cameraToWorldMatrix().MultiplyPoint(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 start = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return {start, transform().forward()};
  const Vector3 direction = (start - transform().position()).Normalized();
  // With the near plane at 0 the start is the camera position itself and gives no direction, so
  // the forward axis stands in.
  return {start, direction == Vector3::Zero() ? transform().forward() : direction};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
  for (Camera* camera : CurrentScene().FindObjectsOfType<Camera>()) {
    if (camera->enabled() && camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = CurrentScene().FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  // Lowest depth first; the stable sort leaves cameras of equal depth in the order the scene
  // returned them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace engine
