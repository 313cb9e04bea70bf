/*
 * Drives the camera rig through simulated screens, pointer input and frames, and checks where the
 * camera ends up relative to its follow point. Rig builds and initialises the rig, Step runs an
 * engine frame followed by the camera's update, and Drag and Release feed the pointer. Most checks
 * rest on one rule: the camera looks straight at the follow point from a distance of 16 times the
 * scales in force. Changes are smoothed, so tests step enough frames for the camera to settle
 * before they measure. Table tests call Fresh and build a new rig for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "WindowTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "persist/DataMgr.h"
#include "ui/CameraMgr.h"
#include "ui/CameraRig.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

namespace pinloop::test {
namespace {

using engine::Input;
using engine::Vector3;

constexpr float kBaseDis = 16;

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraMgrTest : public WindowTest {
 protected:
  // The boot scene's rig on a screen of that size, set up as the launcher does.
  CameraMgr* Rig(int width = 750, int height = 1334, bool orthographic = false, CtrlMode mode = CtrlMode::None) {
    // The screen size, projection and control mode must be in place before Init, which already
    // works out the screen ratio and the projection from them.
    Input::SetScreenSize(width, height);
    mMgr = CreateCameraRig();
    mMgr->mOrthographic = orthographic;
    mMgr->mCtrlMode = mode;
    mMgr->Init();
    // The lambda asks the window manager at each call, so a window opened or closed later counts
    // at once.
    mMgr->mCanCtrl = [] { return !WindowMgr::Instance().IsBlockCtrl(); };
    return mMgr;
  }

  // A new process for the next case of a table.
  void Fresh() {
    // mMgr keeps pointing at the previous case's rig, so a new rig must be built before Step or
    // any helper is used again.
    TearDown();
    SetUp();
  }

  // Frames as the launcher runs them: the engine's frame, then the camera's
  // update.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      mMgr->LogicUpdate();
    }
  }

  engine::Transform& Follow() { return mMgr->mCameraFollow.Get()->transform(); }
  engine::Transform& CameraTrans() { return *mMgr->mCameraTrans(); }
  // Measured between world positions, so it holds however the rig itself is turned.
  float CameraDis() { return engine::Distance(CameraTrans().position(), Follow().position()); }

  // One press, then one move of `delta` pixels while pressed; no release.
  void Drag(engine::Vector2 delta, engine::Vector2 from = {375, 667}) {
    // The press gets a frame of its own, so the camera sees the pointer held before it sees it
    // move. The end point is kept in mPointer so that Release lifts the finger there and adds no
    // further movement.
    Input::PointerDown(from);
    Step();
    Input::PointerMove(from + delta);
    Step();
    mPointer = from + delta;
  }
  void Release() {
    Input::PointerUp(mPointer);
    Step();
  }

  // Not owned by the fixture. It is null until a rig is built.
  CameraMgr* mMgr = nullptr;
  engine::Vector2 mPointer;
};

TEST_F(CameraMgrTest, InitPlacesTheCameraBehindTheFollowPointAndLogsTheRatio) {
  Rig();
  EXPECT_NEAR(CameraDis(), kBaseDis, 1e-4F);
  // The unit vector from the camera to the follow point equals the camera's forward, which means
  // the camera looks straight at it.
  ExpectNear((Follow().position() - CameraTrans().position()).Normalized(), CameraTrans().forward());
  EXPECT_EQ(mMgr->mCameraBornDis, kBaseDis);
  EXPECT_EQ(mMgr->mCameraBaseDis, kBaseDis);
  EXPECT_EQ(engine::Camera::main(), mMgr->Camera());
  EXPECT_TRUE(Logs().Contains("CameraMgr init ratio 1.778667 1334/750"));
  // No texture on the scene: the camera clears to the default colour.
  EXPECT_EQ(mMgr->Camera()->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(mMgr->Camera()->backgroundColor, (engine::ui::Color{1, 0.8F, 0.4F, 1}));
  Step(30);
  EXPECT_NEAR(CameraDis(), kBaseDis, 1e-4F) << "a settled camera stays put";
}

// The reference shape is 1334/750 = 1.778667. A 1080x2400 screen has 2.2222, which is 1.2494 times
// as tall, so the orthographic size grows from 8 to 9.995. A field of view grows through its
// tangent: tan 30 x 1.2494 = 0.7213, the tangent of 35.8 degrees, which doubled gives 71.6. At
// 1000x1500 the ratio is only 1.5, so nothing changes.
TEST_F(CameraMgrTest, ProjectionKeepsTheViewWidthOnTallScreensOnly) {
  struct Case {
    int width;
    int height;
    bool orthographic;
    bool fixedWidth;
    float expected;  // orthographic size or field of view
  };
  const Case cases[] = {
      {1080, 2400, true, true, 9.9950F},  // 8 x 2.2222 / 1.778667
      {1000, 1500, true, true, 8},        // shorter than the reference
      {2400, 1080, true, true, 8},        // wide screen
      {1080, 2400, true, false, 8},       // width not kept
      {1080, 2400, false, true, 71.60F},  // 2 atan(1.2494 tan 30)
      {1000, 1500, false, true, 60},      // shorter than the reference
      {2400, 1080, false, true, 60},      // wide screen
      {1080, 2400, false, false, 60},     // width not kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " orth " << c.orthographic << " fixed "
                                      << c.fixedWidth);
    Fresh();
    Input::SetScreenSize(c.width, c.height);
    // Built by hand instead of through Rig, because mIsFixedWidth has to be set before Init works
    // out the projection.
    mMgr = CreateCameraRig();
    mMgr->mOrthographic = c.orthographic;
    mMgr->mIsFixedWidth = c.fixedWidth;
    mMgr->Init();
    const engine::Camera* world = mMgr->Camera();
    const engine::Camera* mirror = mMgr->SceneUICamera();
    EXPECT_EQ(world->orthographic, c.orthographic);
    EXPECT_EQ(mirror->orthographic, c.orthographic);
    const float value = c.orthographic ? world->orthographicSize : world->fieldOfView;
    EXPECT_NEAR(value, c.expected, 0.01F);
    // The scene UI camera has to match the world camera exactly, so these two checks allow no
    // tolerance.
    EXPECT_EQ(mirror->orthographicSize, world->orthographicSize);
    EXPECT_EQ(mirror->fieldOfView, world->fieldOfView);
  }
}

TEST_F(CameraMgrTest, ScreenShapeChangeIsAppliedWithinASecond) {
  Rig();
  EXPECT_EQ(mMgr->Camera()->fieldOfView, 60);
  Input::SetScreenSize(1080, 2400);
  // Nothing tells the camera about the new size; its own update has to notice. 61 frames are just
  // over a second, enough for a check made once a second.
  Step(61);
  EXPECT_NEAR(mMgr->Camera()->fieldOfView, 71.60F, 0.01F);
  Input::SetScreenSize(750, 1334);
  Step(61);
  // The adaptation starts from the original 60 degrees again instead of building on the widened
  // value.
  EXPECT_NEAR(mMgr->Camera()->fieldOfView, 60, 1e-4F) << "back on the reference screen";
}

TEST_F(CameraMgrTest, DynamicScaleMovesAPerspectiveCameraBackOverTheFollowDelay) {
  Rig();
  // The target distance is 16 x 1.1 = 17.6. After one step the camera must lie between 16 and
  // 17.5, and after a second more it must have arrived.
  mMgr->ScaleScene(1.1F);
  EXPECT_EQ(mMgr->Camera()->fieldOfView, 60) << "the scale acts on the distance";
  Step();
  EXPECT_GT(CameraDis(), kBaseDis);
  EXPECT_LT(CameraDis(), kBaseDis * 1.1F - 0.1F) << "smoothed, not a jump";
  Step(60);
  EXPECT_NEAR(CameraDis(), kBaseDis * 1.1F, 1e-3F);
  EXPECT_NEAR(mMgr->mCameraDis, kBaseDis * 1.1F, 1e-4F);
  EXPECT_EQ(mMgr->mCameraBaseDis, kBaseDis);
}

TEST_F(CameraMgrTest, DynamicScaleChangesAnOrthographicSizeAtOnce) {
  Rig(1080, 2400, /*orthographic=*/true);
  // This is the 9.995 of the tall screen, so the scaled size is about 10.99 and not 8 x 1.1 = 8.8.
  const float adapted = mMgr->Camera()->orthographicSize;
  mMgr->ScaleScene(1.1F);
  EXPECT_NEAR(mMgr->Camera()->orthographicSize, adapted * 1.1F, 1e-4F) << "the tall-screen factor stays";
  EXPECT_EQ(mMgr->SceneUICamera()->orthographicSize, mMgr->Camera()->orthographicSize);
  Step(30);
  EXPECT_NEAR(CameraDis(), kBaseDis, 1e-4F) << "the distance does not change";
}

TEST_F(CameraMgrTest, TouchSpeedUpScalesTheSceneAndLetsItGoBack) {
  Rig();
  DataMgr* data = DataMgr::Instance();
  // The data manager only hands out a factor; this connection carries it to the camera. In the
  // loop its update runs before the camera's, so a new factor is used in the same frame.
  data->mScaleSceneOutput = [](float multi) { CameraMgr::Instance()->ScaleScene(multi); };
  float widest = 1;
  for (int i = 0; i < 60; ++i) {
    data->AddTouchAcc();
    Frames(1);
    data->LogicUpdate();
    mMgr->LogicUpdate();
    widest = std::max(widest, mMgr->mCameraScale);
  }
  // The upper bound of the factor stays below 1.1 for any top speed above 1. With a top speed of
  // 2, for example, it would be 1 + 0.1 x 1 / 2 = 1.05.
  const float most = 1 + 0.1F * (data->Touch_MaxSpeed - 1) / data->Touch_MaxSpeed;
  EXPECT_GT(widest, 1.0F);
  EXPECT_LE(widest, most + 1e-5F);
  EXPECT_GT(CameraDis(), kBaseDis + 0.1F);
  // Four seconds without touches let the speed run down.
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    data->LogicUpdate();
    mMgr->LogicUpdate();
  }
  // Compared exactly: the scale has to land on 1, not just come close to it.
  EXPECT_EQ(mMgr->mCameraScale, 1.0F);
  EXPECT_NEAR(CameraDis(), kBaseDis, 1e-3F);
}

TEST_F(CameraMgrTest, StaticDistanceScaleFollowsTheLayoutLevelAndMultipliesTheDynamicOne) {
  // The levels give static scales of 1, 1.28 and 2.12, so distances of 16, 20.48 and 33.92. The
  // dynamic 1.05 multiplies these, which takes level 5 to about 35.6.
  for (int level : {1, 2, 5}) {
    SCOPED_TRACE(level);
    Fresh();
    Rig();
    // What the world view writes for a track of this layout level.
    mMgr->mCameraStaticDisScale = 1 + 0.28F * static_cast<float>(level - 1);
    Step(90);
    EXPECT_NEAR(CameraDis(), kBaseDis * mMgr->mCameraStaticDisScale, 1e-3F);
    mMgr->ScaleScene(1.05F);
    Step(90);
    EXPECT_NEAR(CameraDis(), kBaseDis * mMgr->mCameraStaticDisScale * 1.05F, 1e-3F);
  }
}

TEST_F(CameraMgrTest, DelayedStaticScaleShrinksSmoothlyAndSnapsTheLastHundredth) {
  Rig();
  mMgr->ScaleStaticSceneByDelay(0.8F, 0.5F);
  // The delay passed in replaces the follow delay, so the camera's own smoothing slows down along
  // with the scale.
  EXPECT_EQ(mMgr->mFollowDelay, 0.5F);
  float previous = mMgr->mCameraStaticScale;
  int frames = 0;
  // The exact comparison can end the loop only because the last hundredth is snapped to the
  // target. The limit of 600 frames keeps a scale that never lands from hanging the test.
  while (mMgr->mCameraStaticScale != 0.8F && frames < 600) {
    Step();
    ++frames;
    EXPECT_LT(mMgr->mCameraStaticScale, previous);
    EXPECT_GE(mMgr->mCameraStaticScale, 0.8F) << "never beyond the target";
    previous = mMgr->mCameraStaticScale;
  }
  EXPECT_EQ(mMgr->mCameraStaticScale, 0.8F);
  // A 0.5 s smoothing needs about a second to come within 0.01 of 0.2 away.
  EXPECT_GT(frames, 30);
  EXPECT_LT(frames, 120);
  // For a perspective camera the scale goes into the distance: 16 x 0.8 = 12.8.
  EXPECT_EQ(mMgr->mCameraStaticDisScale, 0.8F);
  Step(180);
  EXPECT_NEAR(CameraDis(), kBaseDis * 0.8F, 1e-3F);
}

TEST_F(CameraMgrTest, DelayedStaticScaleResizesAnOrthographicView) {
  Rig(750, 1334, /*orthographic=*/true);
  mMgr->ScaleStaticSceneByDelay(1.5F, 0.2F);
  Step(120);
  // The same call on an orthographic camera feeds the size instead. On the reference screen no
  // tall-screen factor is involved, so 8 becomes 12.
  EXPECT_EQ(mMgr->mCameraStaticOrthScale, 1.5F);
  EXPECT_NEAR(mMgr->Camera()->orthographicSize, 8 * 1.5F, 1e-4F);
}

TEST_F(CameraMgrTest, OneFrameOfDragMovesTheFollowPointAgainstTheFingerByMode) {
  // 75 pixels are a tenth of the 750-pixel screen: one unit at sensitivity 10.
  struct Case {
    CtrlMode mode;
    engine::Vector2 drag;
    Vector3 moved;
  };
  // Both axes are measured against the screen width. In the PlaneXZ row, -150 pixels are two
  // tenths of 750, which gives 2 units, and the sign flips to +2 on z. Modes with a single axis
  // ignore the other part of the drag, and the turning mode leaves the follow point where it is.
  const Case cases[] = {
      {CtrlMode::X, {75, 0}, {-1, 0, 0}},         {CtrlMode::X, {0, 75}, {0, 0, 0}},
      {CtrlMode::Y, {0, 75}, {0, -1, 0}},         {CtrlMode::Z, {0, 75}, {0, 0, -1}},
      {CtrlMode::Z, {75, 0}, {0, 0, 0}},          {CtrlMode::PlaneXZ, {75, -150}, {-1, 0, 2}},
      {CtrlMode::PlaneXY, {75, 75}, {-1, -1, 0}}, {CtrlMode::None, {75, 75}, {0, 0, 0}},
      {CtrlMode::RotationY, {75, 75}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.mode));
    Fresh();
    Rig(750, 1334, false, c.mode);
    const Vector3 start = Follow().localPosition();
    Drag(c.drag);
    // Checked before the release, so no glide is mixed into the distance.
    ExpectNear(Follow().localPosition() - start, c.moved);
  }
}

TEST_F(CameraMgrTest, DragStopsAtTheBounds) {
  Rig(750, 1334, false, CtrlMode::PlaneXZ);
  // Three screen widths each way would move the point by 30 units on x and -30 on z. The bounds
  // hold it at 5 and -5.
  Drag({-750 * 3, 750 * 3});
  ExpectNear(Follow().localPosition(), {5, 0, -5});
}

TEST_F(CameraMgrTest, ReleasedDragGlidesOnAndStopsBelowATenthOfAUnitPerSecond) {
  Rig(750, 1334, false, CtrlMode::X);
  Drag({-75, 0});
  const float atRelease = Follow().localPosition().x;
  Release();
  EXPECT_TRUE(mMgr->mAutoMove);
  // Two seconds are enough for the glide to run out.
  Step(120);
  EXPECT_FALSE(mMgr->mAutoMove);
  EXPECT_LT(mMgr->mMoveSpeed, 0.1F);
  const float stopped = Follow().localPosition().x;
  EXPECT_GT(stopped, atRelease) << "the glide carries on the way of the drag";
  Step(30);
  // An exact comparison shows that the point is at rest and no longer creeping.
  EXPECT_EQ(Follow().localPosition().x, stopped);
}

TEST_F(CameraMgrTest, OpenBlockingWindowStopsDragsButNotAGlideUnderWay) {
  // The two windows differ only in blockCtrl. The open animations are off, so no window animation
  // plays into the frames counted here.
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None, /*blockCtrl=*/true));
  RegisterTestWindow<BWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None, /*blockCtrl=*/false));
  Rig(750, 1334, false, CtrlMode::X);

  BWindow::OpenWindow();
  Drag({-75, 0});
  EXPECT_NEAR(Follow().localPosition().x, 1, 1e-4F) << "a window that does not block";
  Release();
  const float gliding = Follow().localPosition().x;
  // The window opens only after the release, so the glide has already begun and has to finish
  // although control is now refused.
  AWindow::OpenWindow();
  ASSERT_FALSE(mMgr->CanCtrl());
  Step(120);
  EXPECT_GT(Follow().localPosition().x, gliding) << "the glide goes on to its end";
  EXPECT_FALSE(mMgr->mAutoMove);

  const float still = Follow().localPosition().x;
  // The same drag, made while the window is open, must neither move the point nor leave a glide
  // behind.
  Drag({-75, 0});
  Release();
  Step(30);
  EXPECT_EQ(Follow().localPosition().x, still);

  // A press made behind the window and held while it closes starts no drag.
  Input::PointerDown({600, 667});
  Step();
  // Closing between the press and the move gives control back while the finger is still down. The
  // drag must depend on how the press began.
  WindowMgr::Instance().CloseWindow<AWindow>();
  Input::PointerMove({500, 667});
  Step();
  EXPECT_EQ(Follow().localPosition().x, still);
  Input::PointerUp({500, 667});
  Step();
  // The release of such a press must not start a glide either.
  EXPECT_FALSE(mMgr->mAutoMove);

  Drag({-75, 0});
  EXPECT_NEAR(Follow().localPosition().x, still + 1, 1e-4F) << "control is back";
}

TEST_F(CameraMgrTest, OpenBlockingWindowStopsTurning) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None, /*blockCtrl=*/true));
  Rig(750, 1334, false, CtrlMode::RotationY);
  AWindow::OpenWindow();
  // With control free this drag would turn the camera by 18 degrees.
  Drag({75, 0});
  EXPECT_NEAR(CameraTrans().eulerAngles().y, 0, 1e-3F);
}

TEST_F(CameraMgrTest, TurningModesOrbitTheFollowPoint) {
  struct Case {
    CtrlMode mode;
    engine::Vector2 drag;
    Vector3 euler;
  };
  // A tenth of the screen width turns 18 degrees at sensitivity 180.
  const Case cases[] = {
      {CtrlMode::RotationY, {75, 0}, {55, 18, 0}},
      {CtrlMode::RotationY, {-75, 0}, {55, 342, 0}},
      {CtrlMode::RotationFree, {0, 75}, {37, 0, 0}},
  };
  // The rig starts at a pitch of 55 degrees. Dragging up by 75 pixels takes 18 off it, giving 37,
  // and a turn of -18 about y reads as 342 because angles are reported from 0 to 360.
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.mode));
    Fresh();
    Rig(750, 1334, false, c.mode);
    Drag(c.drag);
    ExpectNear(CameraTrans().eulerAngles(), c.euler, 1e-3F);
    Release();
    // A second after the release the angles must still be those of the drag: turning has no glide.
    Step(60);
    EXPECT_NEAR(CameraDis(), kBaseDis, 1e-3F);
    ExpectNear((Follow().position() - CameraTrans().position()).Normalized(), CameraTrans().forward(), 1e-3F);
    ExpectNear(mMgr->mCameraEuler, c.euler, 1e-3F);
  }
}

// A camera at rest is not written again and its angles are kept; whatever
// moves it afterwards must show in the next frames.
TEST_F(CameraMgrTest, ASettledCameraTakesInWhatMovesItLater) {
  struct Case {
    const char* label;
    std::function<void()> move;
    float dis = kBaseDis;
  };
  // The lambdas capture the fixture and look up the camera and follow point when they run, so they
  // act on the rig built after Fresh and not on an earlier one.
  const Case cases[] = {
      {"camera turned directly", [this] { CameraTrans().SetEulerAngles({40, 30, 0}); }},
      {"follow point moved", [this] { Follow().SetLocalPosition({2, 0, -1}); }},
      {"rig turned", [this] { mMgr->transform().SetEulerAngles({0, 90, 0}); }},
      {"camera moved directly", [this] { CameraTrans().SetPosition({0, 20, 0}); }},
      {"distance scaled", [this] { mMgr->ScaleByDis(1.5F); }, kBaseDis * 1.5F},
      {"another follow point", [this] {
         engine::GameObject* other = engine::CreateGameObject("OtherFollow");
         other->transform().SetPosition({0, 0, 10});
         mMgr->SetCameraFollow(other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fresh();
    Rig();
    // The camera must come to rest first, otherwise the change would meet one that is still being
    // written every frame.
    Step(30);
    c.move();
    Step(60);
    EXPECT_NEAR(CameraDis(), c.dis, 1e-3F);
    ExpectNear((Follow().position() - CameraTrans().position()).Normalized(), CameraTrans().forward(), 1e-3F);
    const Vector3 euler = CameraTrans().eulerAngles();
    // The stored angles must be the very ones the transform reports, so stale angles from before
    // the move would fail here.
    EXPECT_EQ(mMgr->mCameraEuler, euler);
  }
}

TEST_F(CameraMgrTest, ShakeEndsWhereItBegan) {
  Rig();
  // The shake starts away from the origin, so an ending at zero or at the starting position would
  // not pass by luck.
  mMgr->ChangePos({1, 0, 2});
  Step(60);
  const Vector3 cameraStart = CameraTrans().position();
  mMgr->Shake(0.5F, 1);
  // Ten frames are about 0.17 s, well inside the 0.5 s shake.
  Step(10);
  EXPECT_GT(engine::Distance(Follow().localPosition(), {1, 0, 2}), 0.01F) << "it shakes";
  // A second shake in the middle of the first.
  mMgr->Shake(0.5F, 1);
  // The second shake starts while the point is displaced by the first. It must still end at {1, 0,
  // 2} and not at the displaced spot.
  Step(10);
  Step(60);
  EXPECT_EQ(Follow().localPosition(), (Vector3{1, 0, 2}));
  ExpectNear(CameraTrans().position(), cameraStart, 1e-3F);
}

TEST_F(CameraMgrTest, PositionCallsMoveTheFollowPointAndSkipAMissingOne) {
  Rig();
  mMgr->ChangePos({2, 1, 0});
  EXPECT_TRUE(Logs().Contains("CamraMgr ChangePos"));
  EXPECT_EQ(Follow().localPosition(), (Vector3{2, 1, 0}));
  mMgr->ResetPos();
  EXPECT_TRUE(Logs().Contains("CamraMgr ResetPos"));
  EXPECT_EQ(Follow().localPosition(), mMgr->CameraBornPos);

  engine::GameObject* other = engine::CreateGameObject("OtherFollow");
  other->transform().SetPosition({0, 0, 10});
  mMgr->SetCameraFollow(other);
  Step(60);
  // The new follow point takes over the old distance: the camera travels to 16 units from it.
  EXPECT_NEAR(engine::Distance(CameraTrans().position(), other->transform().position()), kBaseDis, 1e-3F);
  mMgr->ResetFollow();
  EXPECT_EQ(mMgr->mCameraFollow, mMgr->mBornedCameraFollow);

  mMgr->SetCameraFollow(other);
  engine::Destroy(other);
  // One frame lets the destruction take effect. The three calls after it have no follow point to
  // act on and must pass without harm.
  Step();
  mMgr->ChangePos({3, 3, 3});
  mMgr->ResetPos();
  mMgr->Shake(0.3F, 1);
  Step(5);
  // The handle to the destroyed object tests false, and none of the calls has replaced it with
  // another.
  EXPECT_FALSE(mMgr->mCameraFollow);
}

TEST_F(CameraMgrTest, BackgroundPictureOrColour) {
  Rig();
  mMgr->SetBackGround("bg_world2");
  EXPECT_EQ(mMgr->Camera()->clearFlags, engine::CameraClearFlags::Depth);
  const auto* image = mMgr->gameObject()->GetComponentInChildren<engine::ui::RawImage>(true);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->texture, "bg_world2");
  EXPECT_FALSE(image->raycastTarget) << "taps reach the world";
  // Choosing a colour also switches the clearing back from the picture's depth-only mode.
  mMgr->SetBackGroundColor({0, 0, 1, 1});
  EXPECT_EQ(mMgr->Camera()->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(mMgr->Camera()->backgroundColor, (engine::ui::Color{0, 0, 1, 1}));
}

TEST_F(CameraMgrTest, PointsAndFacingFromTheCamera) {
  Rig();
  ExpectNear(mMgr->PosOfDis(kBaseDis), Follow().position());
  // 375, 667 is the middle of the 750x1334 screen, so the view's centre line meets the follow
  // point there.
  ExpectNear(mMgr->ScreenToWorldPoint(375, 667), Follow().position(), 1e-3F);
  engine::GameObject* text = engine::CreateGameObject("Text");
  mMgr->LookCamera(text->transform());
  ExpectNear(text->transform().forward(), CameraTrans().forward());
  ExpectNear(text->transform().up(), CameraTrans().up());
  // A camera turned since: the next text faces the new way.
  CameraTrans().SetRotation(engine::Quaternion::Euler({20, 35, 5}) * CameraTrans().rotation());
  // No frame has run since the turn, so the call has to read the camera's present rotation. The
  // turn includes a roll, which only the comparison of the up vectors can show.
  engine::GameObject* later = engine::CreateGameObject("Later");
  mMgr->LookCamera(later->transform());
  ExpectNear(later->transform().forward(), CameraTrans().forward());
  ExpectNear(later->transform().up(), CameraTrans().up());
}

TEST_F(CameraMgrTest, WorldPointsMapOntoTheNormalCanvas) {
  Rig();
  const Vector3 centre = UIRootTwoD::Instance()->World2UIWorld(Follow().position());
  ExpectNear(centre, Vector3::Zero(), 1e-2F);
  // A point on the right edge of the view at the follow point's depth.
  const Vector3 edge = mMgr->ScreenToWorldPoint(750, 667);
  const Vector3 onCanvas = UIRootTwoD::Instance()->World2UIWorld(edge);
  const float halfWidth = UIRootTwoD::Instance()->normalCanvas->size().x * 0.5F;
  EXPECT_NEAR(onCanvas.x, halfWidth, 0.05F);
  EXPECT_NEAR(onCanvas.y, 0, 0.05F);
  // A point behind the camera has no place on the canvas and gives zero. That is also the result
  // for the exact centre, so the value alone does not tell the two apart.
  const Vector3 behind = CameraTrans().position() - CameraTrans().forward() * 5;
  EXPECT_EQ(UIRootTwoD::Instance()->World2UIWorld(behind), Vector3::Zero());
}

}  // namespace
}  // namespace pinloop::test
