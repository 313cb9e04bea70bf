/*
 * Checks the conversions between world, viewport and screen space, and how Camera picks the main
 * camera and the layers it draws. The fixture puts an unrotated camera at (1, 2, -10) with an 800
 * by 600 screen, and the expected numbers follow from that unless a test moves the camera or
 * resizes the screen. Screen and viewport points carry the depth along the camera's forward axis
 * in z, which lets a point be converted back.
 */
#include "engine/scene3d/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Input::SetScreenSize(800, 600);
    object = CreateGameObject("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    camera = object->AddComponent<Camera>();
    object->transform().SetPosition({1, 2, -10});
  }

  GameObject* object = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, APointStraightAheadLandsAtTheScreenCentreAtItsDistance) {
  for (const bool ortho : {false, true}) {
    SCOPED_TRACE(ortho);
    camera->orthographic = ortho;
    // The depth is 5 - (-10) = 15 in both projections: z is a distance in world units, not a
    // normalised depth.
    ExpectNear(camera->WorldToScreenPoint({1, 2, 5}), {400, 300, 15});
    ExpectNear(camera->WorldToViewportPoint({1, 2, 5}), {0.5F, 0.5F, 15});
  }
}

TEST_F(CameraTest, WorldToScreenAndBackReturnsThePointAtTheSameDepth) {
  const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-6, 5, 30}, {1.5F, 2, -9}};
  for (const bool ortho : {false, true}) {
    camera->orthographic = ortho;
    object->transform().SetEulerAngles({20, -35, 10});
    for (const Vector3& p : points) {
      SCOPED_TRACE(testing::Message() << ortho << " " << p.x << "," << p.y << "," << p.z);
      const Vector3 screen = camera->WorldToScreenPoint(p);
      ExpectNear(camera->ScreenToWorldPoint(screen), p);
      EXPECT_NEAR(screen.z, Dot(p - object->transform().position(), object->transform().forward()), 1e-3F);
    }
  }
}

TEST_F(CameraTest, ViewportCornersSpanTheFieldOfViewAndTheAspect) {
  camera->fieldOfView = 90;  // half height = depth
  const float d = 10;
  // The field of view is vertical and the width follows the aspect: half the height is 10 * tan(45
  // degrees) = 10 and half the width 10 * 800 / 600 = 13.33, both around (1, 2).
  const float halfWidth = d * 800.0F / 600.0F;
  const struct {
    Vector3 viewport;
    Vector3 world;
  } cases[] = {
      {{0, 0, d}, {1 - halfWidth, 2 - d, 0}},
      {{1, 0, d}, {1 + halfWidth, 2 - d, 0}},
      {{0, 1, d}, {1 - halfWidth, 2 + d, 0}},
      {{1, 1, d}, {1 + halfWidth, 2 + d, 0}},
      {{0.5F, 0.5F, d}, {1, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << "," << c.viewport.y);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->ViewportToScreenPoint(c.viewport), {c.viewport.x * 800, c.viewport.y * 600, d});
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheScreenHeight) {
  camera->orthographic = true;
  camera->orthographicSize = 8;
  // The view reaches 8 units above and below y = 2, so y = 10 is the top edge at 600 and y = -6
  // the bottom edge at 0, whatever the depth.
  ExpectNear(camera->WorldToScreenPoint({1, 10, 0}), {400, 600, 10});
  ExpectNear(camera->WorldToScreenPoint({1, -6, 50}), {400, 0, 60});
  ExpectNear(camera->WorldToScreenPoint({1 + 8 * 800.0F / 600.0F, 2, 0}), {800, 300, 10});
  // The aspect follows the new screen size: half the width is now 8 * 0.5 = 4, so x = 1 + 4 lands
  // on the right edge.
  Input::SetScreenSize(600, 1200);
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5F);
  ExpectNear(camera->WorldToScreenPoint({5, 2, 0}), {600, 600, 10});
}

TEST_F(CameraTest, TheCameraLooksAlongItsForwardAxisInALeftHandedFrame) {
  object->transform().SetPosition({0, 0, 0});
  object->transform().SetEulerAngles({0, 90, 0});  // forward +X, right -Z
  ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {400, 300, 10});
  EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 400);
  EXPECT_GT(camera->WorldToScreenPoint({10, 1, 0}).y, 300);
  EXPECT_LT(camera->WorldToScreenPoint({-10, 0, 0}).z, 0);  // behind
}

TEST_F(CameraTest, MatricesMapTheNearAndFarPlanesToTheDepthRange) {
  for (const bool ortho : {false, true}) {
    SCOPED_TRACE(ortho);
    camera->orthographic = ortho;
    const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    // Depth after projection runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(ProjectPoint(viewProjection, {1, 2, -10 + camera->nearClipPlane}).z, -1, 1e-3F);
    EXPECT_NEAR(ProjectPoint(viewProjection, {1, 2, -10 + camera->farClipPlane}).z, 1, 1e-3F);
    ExpectNear(camera->cameraToWorldMatrix().MultiplyPoint(camera->worldToCameraMatrix().MultiplyPoint({3, 4, 5})),
               {3, 4, 5});
  }
  // A scaled camera object sees the same.
  object->transform().SetLocalScale({2, 2, 2});
  // Were the scale part of the view matrix, the depth would come out as 7.5 instead of 15.
  ExpectNear(camera->WorldToScreenPoint({1, 2, 5}), {400, 300, 15});
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndGoThroughTheScreenPoint) {
  const Ray centre = camera->ScreenPointToRay({400, 300, 0});
  ExpectNear(centre.origin, {1, 2, -10 + camera->nearClipPlane});
  ExpectNear(centre.direction, {0, 0, 1});

  const Vector3 target{4, -1, 20};
  const Ray through = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
  const Vector3 toTarget = (target - through.origin).Normalized();
  ExpectNear(through.direction, toTarget);

  camera->orthographic = true;
  const Ray parallel = camera->ScreenPointToRay({0, 0, 0});
  ExpectNear(parallel.direction, {0, 0, 1});
  // The ray starts at depth nearClipPlane, so 7 units along it the depth is nearClipPlane + 7,
  // still over the same screen corner.
  ExpectNear(camera->WorldToScreenPoint(parallel.GetPoint(7)), {0, 0, camera->nearClipPlane + 7});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
  GameObject* ui = CreateGameObject("UICamera");
  auto* uiCamera = ui->AddComponent<Camera>();
  uiCamera->depth = -1;
  GameObject* second = CreateGameObject("Second");
  second->SetTag(Camera::kMainCameraTag);
  auto* secondCamera = second->AddComponent<Camera>();

  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), secondCamera);
  second->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera->SetEnabled(true);
  // The camera with depth -1 comes first, though it was created later, and the one on the inactive
  // object is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{uiCamera, camera}));
}

TEST(CameraLayersTest, TheCullingMaskPicksLayers) {
  Camera camera;
  camera.cullingMask = (1U << 5U) | (1U << 0U);
  EXPECT_TRUE(camera.Renders(0));
  EXPECT_TRUE(camera.Renders(5));
  EXPECT_FALSE(camera.Renders(3));
  // Layers run from 0 to 31. Shifting by -1 is undefined in C++, as is shifting a 32-bit value by
  // 32, so Renders has to turn such layers down before it shifts.
  EXPECT_FALSE(camera.Renders(-1));
  EXPECT_FALSE(camera.Renders(32));
}

}  // namespace
}  // namespace engine
