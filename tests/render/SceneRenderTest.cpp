// The renderer on a real GL ES 3 context (Mesa on a private Xvfb display):
// a small scene of shapes and widgets, read back pixel by pixel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "ChildProcess.h"
#include "PlatformScope.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/Renderer.h"
#include "render/ScreenProbe.h"
#include "render/SpriteColor.h"
#include "support/PinloopTest.h"

namespace pinloop::test {
namespace {

using engine::ui::Color;

constexpr int kWidth = 200;
constexpr int kHeight = 300;

struct Rgb {
  int r, g, b;
};

// Fixture that draws the engine's scene into a hidden window and hands the pixels to the tests. A
// test builds objects with the Make helpers, calls Draw to step the engine and copy the picture,
// then reads it with At. The picture is a copy, so a change to the scene shows up only after
// another Draw.
class SceneRenderTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    mDisplay = std::make_unique<XvfbDisplay>();
    // A skip or a failed assertion leaves SetUp early, but TearDown still runs, so it has to cope
    // with each stage not reached.
    if (!mDisplay->running()) GTEST_SKIP() << mDisplay->problem();
    const desktop::PlatformScope platform;
    ::setenv("DISPLAY", mDisplay->name().c_str(), 1);
    // Both the variable and the hint must be in place before SDL_Init, which opens the display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    mWindow = SDL_CreateWindow("render test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(mWindow, nullptr) << SDL_GetError();
    mContext = SDL_GL_CreateContext(mWindow);
    ASSERT_NE(mContext, nullptr) << SDL_GetError();
    mRenderer = std::make_unique<render::Renderer>();
    std::string error;
    // Comes after SDL_GL_CreateContext, which also makes the new context current for the GL calls
    // that follow.
    ASSERT_TRUE(mRenderer->Init(error)) << error;
    engine::Input::SetScreenSize(kWidth, kHeight);
  }

  void TearDown() override {
    const desktop::PlatformScope platform;
    // Reverse order of SetUp: the renderer goes while its context is still there, and the X server
    // goes last because SDL_Quit still talks to it.
    mRenderer.reset();
    if (mContext != nullptr) SDL_GL_DeleteContext(mContext);
    if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    if (SDL_WasInit(0) != 0) SDL_Quit();
    ::unsetenv("DISPLAY");
    mDisplay.reset();
    PinloopTest::TearDown();
  }

  engine::Camera* MakeCamera(Color background) {
    engine::GameObject* object = engine::CreateGameObject("Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    // Ten units back from the origin, looking along +z: a shape at the origin lands in the middle
    // of the picture, and a larger z is farther away.
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return camera;
  }

  engine::MeshRenderer* MakeShape(engine::PrimitiveKind kind, engine::Vector3 at, Color color) {
    engine::GameObject* object = engine::CreateGameObject("Shape");
    object->transform().SetPosition(at);
    auto* mesh = object->AddComponent<engine::MeshRenderer>();
    mesh->primitive = kind;
    mesh->color = color;
    mesh->size = {2, 2, 2};
    return mesh;
  }

  engine::GameObject* MakeCanvas(int order) {
    engine::GameObject* object = engine::ui::CreateUIObject("Canvas");
    object->AddComponent<engine::ui::Canvas>()->sortingOrder = order;
    return object;
  }

  // An image of the colour at the canvas's bottom-left corner, `size` units square.
  engine::ui::Image* MakeImage(engine::GameObject* parent, Color color, float size) {
    engine::GameObject* object = engine::ui::CreateUIObject("Image", parent);
    engine::ui::RectTransform& rect = engine::ui::RectOf(*object);
    // With anchors and pivot all in the parent's bottom-left corner, the anchored position is the
    // offset from that corner and the size delta is the whole size: {60, 60} and 150 cover 60 to
    // 210.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({size, size});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = color;
    return image;
  }

  void Draw() {
    engine::Engine::Get().Tick(1.0 / 60.0);
    const desktop::PlatformScope platform;
    mRenderer->Render(kWidth, kHeight);
    mImage = mRenderer->ReadPixels(kWidth, kHeight);
  }

  // x from the left, y from the bottom, like screen points.
  Rgb At(int x, int y) const {
    // Image rows run from the top, four bytes to a pixel, so y is flipped: At(2, 2) reads row 297,
    // at byte (297 * 200 + 2) * 4 = 237608. The point must lie inside the picture, as no range is
    // checked.
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {mImage.pixels[i], mImage.pixels[i + 1], mImage.pixels[i + 2]};
  }

  static void ExpectNear(Rgb actual, Rgb expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
  }

  std::unique_ptr<XvfbDisplay> mDisplay;
  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  std::unique_ptr<render::Renderer> mRenderer;
  render::RgbaImage mImage;
};

TEST_F(SceneRenderTest, ShapesAreLitInTheirColourOverTheBackground) {
  MakeCamera(Color::Bytes(0, 0, 255));
  MakeShape(engine::PrimitiveKind::Box, {0, 0, 0}, Color::Bytes(255, 0, 0));
  Draw();
  ExpectNear(At(2, 2), {0, 0, 255}, 1, "background in a corner");
  const Rgb centre = At(kWidth / 2, kHeight / 2);
  // Lit red: some of the light, never green or blue.
  EXPECT_GT(centre.r, 100);
  EXPECT_LT(centre.g, 10);
  EXPECT_LT(centre.b, 10);
}

TEST_F(SceneRenderTest, HiddenShapesAndShapesOnCulledLayersAreNotDrawn) {
  engine::Camera* camera = MakeCamera(Color::Bytes(0, 0, 255));
  // Clears bit 8 alone, so the cylinder on that layer is left out by the mask while the sphere
  // depends on its visible flag. Both sit at the centre, where a failure of either turns the pixel
  // red or green.
  camera->cullingMask = ~(1U << 8);
  MakeShape(engine::PrimitiveKind::Sphere, {0, 0, 0}, Color::Bytes(255, 0, 0))->visible = false;
  MakeShape(engine::PrimitiveKind::Cylinder, {0, 0, 0}, Color::Bytes(0, 255, 0))->gameObject()->SetLayer(8);
  Draw();
  ExpectNear(At(kWidth / 2, kHeight / 2), {0, 0, 255}, 1, "nothing in front of the camera");
}

TEST_F(SceneRenderTest, InterfaceDrawsOverTheWorldInCanvasOrderWithGroupAlpha) {
  MakeCamera(Color::Bytes(0, 0, 0));
  MakeShape(engine::PrimitiveKind::Box, {0, 0, 0}, Color::Bytes(255, 0, 0));
  // The higher order draws on top although it was made first.
  engine::GameObject* top = MakeCanvas(10);
  // Covers 0 to 40 inside the lower canvas's 0 to 80: (10, 10) lies in both and tells their order,
  // (60, 60) lies only in the lower one.
  MakeImage(top, Color::Bytes(0, 255, 0), 40);
  engine::GameObject* below = MakeCanvas(1);
  MakeImage(below, Color::Bytes(255, 255, 255), 80);
  // Half alpha from a group over a black background.
  engine::GameObject* faded = MakeCanvas(20);
  faded->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5F;
  engine::ui::Image* half = MakeImage(faded, Color::Bytes(255, 255, 255), 200);
  // Moves the square to y 250 to 450, of which the lowest 50 rows are on screen. There white at
  // half alpha over black gives 0.5 * 255, about 128.
  engine::ui::RectOf(*half->gameObject()).SetAnchoredPosition({0, 250});
  Draw();
  ExpectNear(At(10, 10), {0, 255, 0}, 1, "top canvas");
  ExpectNear(At(60, 60), {255, 255, 255}, 1, "lower canvas beside the top one");
  ExpectNear(At(100, 280), {128, 128, 128}, 2, "half alpha over black");
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 100) << "the world under the interface";
}

TEST_F(SceneRenderTest, BackdropCanvasesDrawBehindTheWorld) {
  MakeCamera(Color::Bytes(0, 0, 0));
  MakeShape(engine::PrimitiveKind::Box, {0, 0, 0}, Color::Bytes(255, 0, 0));
  engine::GameObject* backdrop = MakeCanvas(-100);
  // Larger than the screen, so it fills every pixel the box leaves free. The corner then shows
  // that the camera's clear did not wipe it, and the centre that it stays behind the box.
  MakeImage(backdrop, Color::Bytes(0, 255, 0), 1000);
  Draw();
  ExpectNear(At(2, 2), {0, 255, 0}, 1, "backdrop over the camera's clear");
  const Rgb centre = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 100) << "the world over the backdrop";
  EXPECT_LT(centre.g, 10);
}

// The screenshot check trusts the probe's prediction of a pixel; here it
// must agree with what GL drew for every shape kind, turned and stretched,
// away from the shapes' outlines (where facets and exact surfaces differ).
TEST_F(SceneRenderTest, ProbePredictsTheDrawnPixelsOfEveryShapeKind) {
  MakeCamera(Color::Bytes(20, 30, 200));
  for (const engine::PrimitiveKind kind : EnumMembers(engine::PrimitiveKind{})) {
    SCOPED_TRACE(std::string(EnumName(kind)));
    engine::MeshRenderer* shape = MakeShape(kind, {0.5F, 0, 0}, Color::Bytes(230, 120, 40));
    // Uneven sizes and a turn about each axis, so that an error in scale or in turning the normals
    // shows up in the shading.
    shape->size = {2.5F, 1.5F, 2};
    shape->transform().SetEulerAngles({25, 40, 10});
    // Farther from the camera than the shape, z 3 against 0, which lets the samples cover one
    // shape hiding another.
    engine::MeshRenderer* behind = MakeShape(engine::PrimitiveKind::Box, {-1.5F, 1, 3}, Color::Bytes(60, 200, 90));
    Draw();
    const render::ScreenProbe probe;
    int onShape = 0;
    int onBehind = 0;
    // The margin of 6 keeps neighbours 4 pixels away on screen: samples run from 6 to 290 upwards
    // and 6 to 190 across, so the neighbours reach 2 to 294 and 2 to 194.
    for (int y = 6; y < kHeight - 6; y += 4) {
      for (int x = 6; x < kWidth - 6; x += 4) {
        const auto at = [&](int dx, int dy) {
          return probe.At({static_cast<float>(x + dx) + 0.5F, static_cast<float>(y + dy) + 0.5F});
        };
        const render::ProbeResult p = at(0, 0);
        bool inside = true;
        // Keeps the sample only when its four neighbours hit the same mesh. Background samples,
        // with no mesh on any side, pass as well and check the clear colour.
        for (const auto& [dx, dy] : {std::pair{-4, 0}, {4, 0}, {0, -4}, {0, 4}}) inside = inside && at(dx, dy).mesh == p.mesh;
        if (!inside) continue;
        onShape += p.mesh == shape ? 1 : 0;
        onBehind += p.mesh == behind ? 1 : 0;
        const Rgb expected{static_cast<int>(std::lround(p.color.r * 255)), static_cast<int>(std::lround(p.color.g * 255)),
                           static_cast<int>(std::lround(p.color.b * 255))};
        const Rgb actual = At(x, y);
        // The screenshot check uses the same tolerance of 14. The assertion ends the test at the
        // first wrong pixel instead of reporting thousands.
        ASSERT_TRUE(std::abs(actual.r - expected.r) <= 14 && std::abs(actual.g - expected.g) <= 14 &&
                    std::abs(actual.b - expected.b) <= 14)
            << "at " << x << "," << y << ": expected " << expected.r << "," << expected.g << "," << expected.b
            << ", drawn " << actual.r << "," << actual.g << "," << actual.b;
      }
    }
    // Without these counts the loop would also pass when the probe found no shape at all.
    EXPECT_GT(onShape, 20);
    EXPECT_GT(onBehind, 5);
    engine::Destroy(shape->gameObject());
    engine::Destroy(behind->gameObject());
  }
}

TEST_F(SceneRenderTest, TextLeavesGlyphPixelsInItsRectangleOnly) {
  MakeCamera(Color::Bytes(0, 0, 0));
  engine::GameObject* canvas = MakeCanvas(0);
  engine::GameObject* label = engine::ui::CreateUIObject("Label", canvas);
  engine::ui::RectTransform& rect = engine::ui::RectOf(*label);
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({10, 10});
  rect.SetSizeDelta({180, 60});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->text = "Hello 世界";
  text->fontSize = 30;
  text->color = Color::White();
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  Draw();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // White on black lets red stand for brightness; the threshold passes over faint glyph edges.
      if (At(x, y).r < 128) continue;
      const bool in = x >= 10 && x < 190 && y >= 10 && y < 70;
      (in ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}


TEST_F(SceneRenderTest, TrailIsARibbonAlongItsPathFadingTowardsItsOldEnd) {
  engine::Camera* camera = MakeCamera(Color::Bytes(0, 0, 0));
  engine::GameObject* mover = engine::CreateGameObject("Mover");
  auto* trail = mover->AddComponent<engine::TrailRenderer>();
  // Far longer than the 31 frames below, about half a second, so no part of the trail expires
  // before the check.
  trail->time = 100;
  trail->startWidth = 1;
  trail->endWidth = 1;
  trail->startColor = Color::Bytes(255, 0, 0);
  trail->endColor = Color::Bytes(255, 0, 0, 0);
  // Moves from x -3 to 3 in steps of 0.2, with a tick after each so that the trail can take up the
  // new position.
  for (int i = 0; i <= 30; ++i) {
    mover->transform().SetPosition({-3.0F + 0.2F * static_cast<float>(i), 0, 0});
    engine::Engine::Get().Tick(1.0 / 60.0);
  }
  ASSERT_GT(trail->positionCount(), 10);
  Draw();
  auto pixel = [&](engine::Vector3 world) {
    // Screen points count from the bottom left like At, so the result only needs cutting to whole
    // pixels.
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // Along the path of length 6 the three points lie 5.8/6, 1/2 and 0.1/6 from the old end. A
  // linear fade of 255 gives about 247, 128 and 4 there, well within the limits below.
  const Rgb head = pixel({2.8F, 0, 0});
  const Rgb middle = pixel({0, 0, 0});
  const Rgb tail = pixel({-2.9F, 0, 0});
  EXPECT_GT(head.r, 200) << "the newest end in the start colour";
  EXPECT_LT(head.g + head.b, 10);
  EXPECT_GT(middle.r, 80) << "half way, half faded";
  EXPECT_LT(middle.r, 180);
  EXPECT_LT(tail.r, 40) << "the oldest end nearly gone";
  ExpectNear(pixel({0, 0.8F, 0}), {0, 0, 0}, 1, "beyond the ribbon's half width");
  ExpectNear(pixel({3.5F, 0, 0}), {0, 0, 0}, 1, "ahead of the head");
}

TEST_F(SceneRenderTest, RectMaskClipsWhatIsBelowItToItsRectangle) {
  MakeCamera(Color::Bytes(0, 0, 0));
  engine::GameObject* canvas = MakeCanvas(0);
  engine::ui::Image* viewport = MakeImage(canvas, Color::Bytes(0, 0, 255), 100);
  viewport->gameObject()->AddComponent<engine::ui::RectMask>();
  // A list row larger than its viewport, and inside it another mask that
  // reaches past the outer one: the overlap is what shows.
  MakeImage(viewport->gameObject(), Color::Bytes(0, 255, 0), 200);
  // Spans 60 to 210, so it shares only 60 to 100 with the viewport: (80, 80) is in both, (130, 80)
  // in this one alone. It is transparent, so what shows there comes from its child.
  engine::ui::Image* inner = MakeImage(viewport->gameObject(), Color::Bytes(0, 0, 0, 0), 150);
  engine::ui::RectOf(*inner->gameObject()).SetAnchoredPosition({60, 60});
  inner->gameObject()->AddComponent<engine::ui::RectMask>();
  MakeImage(inner->gameObject(), Color::Bytes(255, 255, 255), 150);
  // Beside the mask, not below it.
  engine::ui::Image* free = MakeImage(canvas, Color::Bytes(255, 0, 0), 40);
  // 150 to 190 lies inside the inner mask's rectangle but outside the viewport, so the red shows
  // that masks act on their descendants and not on an area of the screen.
  engine::ui::RectOf(*free->gameObject()).SetAnchoredPosition({150, 150});
  // A mask without area hides all of what is below it.
  engine::ui::Image* closed = MakeImage(canvas, Color::Bytes(0, 0, 0, 0), 0);
  engine::ui::RectOf(*closed->gameObject()).SetAnchoredPosition({0, 200});
  closed->gameObject()->AddComponent<engine::ui::RectMask>();
  // Unclipped, this would cover 0 to 80 by 200 to 280, with the checked point (40, 240) in the
  // middle.
  MakeImage(closed->gameObject(), Color::Bytes(255, 255, 0), 80);
  Draw();
  ExpectNear(At(30, 30), {0, 255, 0}, 1, "the row inside the viewport");
  ExpectNear(At(120, 30), {0, 0, 0}, 1, "the row past the viewport's right edge");
  ExpectNear(At(30, 120), {0, 0, 0}, 1, "the row past the viewport's top edge");
  ExpectNear(At(80, 80), {255, 255, 255}, 1, "inside both masks");
  ExpectNear(At(130, 80), {0, 0, 0}, 1, "inside the inner mask only");
  ExpectNear(At(170, 170), {255, 0, 0}, 1, "an image beside the mask");
  ExpectNear(At(40, 240), {0, 0, 0}, 1, "below a mask without area");
  // The probe that checks screenshots clips the same way.
  const render::ScreenProbe probe;
  EXPECT_EQ(probe.At({120.5F, 30.5F}).overlay, nullptr);
  EXPECT_NE(probe.At({30.5F, 30.5F}).overlay, nullptr);
}

TEST_F(SceneRenderTest, IconSpritesShowTheirPicturesAndOtherSpritesAFlatColour) {
  MakeCamera(Color::Bytes(0, 0, 0));
  engine::GameObject* canvas = MakeCanvas(0);
  engine::ui::Image* coin = MakeImage(canvas, Color::White(), 100);
  coin->sprite = "icon_coin";
  engine::ui::Image* plain = MakeImage(canvas, Color::White(), 60);
  engine::ui::RectOf(*plain->gameObject()).SetAnchoredPosition({120, 0});
  plain->sprite = "btn_green";
  Draw();
  const Rgb centre = At(50, 50);
  EXPECT_GT(centre.r, 200) << "gold in the middle of the coin";
  EXPECT_GT(centre.g, 150);
  EXPECT_LT(centre.b, 100);
  // (3, 3) is about 66 from the centre of the square, beyond the radius of 50 of a circle inside
  // it.
  ExpectNear(At(3, 3), {0, 0, 0}, 2, "the round coin leaves its square's corners clear");
  // The expected colour is asked from SpriteColor, so giving the sprite another colour there does
  // not break the test.
  const Color flat = render::SpriteColor("btn_green");
  const Rgb expected{static_cast<int>(std::lround(flat.r * 255)), static_cast<int>(std::lround(flat.g * 255)),
                     static_cast<int>(std::lround(flat.b * 255))};
  ExpectNear(At(122, 2), expected, 1, "a sprite without a picture, corner");
  ExpectNear(At(150, 30), expected, 1, "a sprite without a picture, middle");
}

// A window with a model slot: the model is laid out in the canvas's units
// and drawn where the interface camera takes its layer, over the widgets
// before it in its canvas and under those after it and under higher canvases.
// No world camera draws it at those units.
TEST_F(SceneRenderTest, ModelsInsideACanvasShowInTheirSlotBetweenTheWidgets) {
  engine::Camera* world = MakeCamera(Color::Bytes(0, 0, 0));
  // Takes the interface layer from the world camera, so in the first checks the model can reach
  // the picture only through uiCamera.
  world->cullingMask = ~(1U << static_cast<unsigned>(engine::ui::kUILayer));
  engine::GameObject* uiCameraObject = engine::CreateGameObject("UICamera");
  auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
  uiCamera->orthographic = true;
  // Clears depth but not colour, so what the world camera drew stays in the picture.
  uiCamera->clearFlags = engine::CameraClearFlags::Depth;
  uiCamera->cullingMask = 1U << static_cast<unsigned>(engine::ui::kUILayer);
  uiCamera->depth = 10;

  engine::GameObject* canvas = MakeCanvas(0);
  // Covers the whole 200 by 300 screen, with its centre at (150, 150).
  engine::ui::Image* window = MakeImage(canvas, Color::Bytes(128, 128, 128), 300);
  engine::GameObject* slot = engine::ui::CreateUIObject("Slot", window->gameObject());
  // Puts the slot 50 left of the window's centre, at (100, 150), where the model then sits.
  engine::ui::RectOf(*slot).SetAnchoredPosition({-50, 0});
  engine::GameObject* model = engine::CreateGameObject("Model", slot);
  model->transform().SetLocalScale({80, 80, 80});
  model->transform().SetLocalEulerAngles({0, 30, 0});
  auto* sphere = model->AddComponent<engine::MeshRenderer>();
  sphere->primitive = engine::PrimitiveKind::Sphere;
  sphere->color = Color::Bytes(255, 0, 0);
  model->SetLayerRecursively(engine::ui::kUILayer);
  engine::ui::Image* badge = MakeImage(window->gameObject(), Color::Bytes(0, 255, 0), 20);
  // Covers 100 to 120 by 150 to 170, over the sphere's upper right. It is a later child of the
  // window than the slot, which puts it on top.
  engine::ui::RectOf(*badge->gameObject()).SetAnchoredPosition({100, 150});
  engine::GameObject* over = MakeCanvas(10);
  engine::ui::Image* cover = MakeImage(over, Color::Bytes(0, 0, 255), 70);
  // Covers 0 to 70 by 120 to 190, over the sphere's left edge.
  engine::ui::RectOf(*cover->gameObject()).SetAnchoredPosition({0, 120});
  Draw();

  const render::ScreenProbe probe;
  // Off the sphere's centre, where its shading is not that of its middle.
  for (const auto& [x, y] : {std::pair{85, 150}, {100, 130}, {118, 140}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    const Rgb drawn = At(x, y);
    EXPECT_GT(drawn.r, 100);
    EXPECT_LT(drawn.g, 10);
    const render::ProbeResult predicted = probe.At({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F});
    EXPECT_EQ(predicted.mesh, sphere);
    EXPECT_EQ(predicted.overlay, nullptr);
    ExpectNear(drawn, {static_cast<int>(std::lround(predicted.color.r * 255)),
                       static_cast<int>(std::lround(predicted.color.g * 255)),
                       static_cast<int>(std::lround(predicted.color.b * 255))},
               6, "the probe's shading of the model");
  }
  ExpectNear(At(110, 160), {0, 255, 0}, 1, "a widget after the model, over it");
  // The probe names the widget on top here, whereas it gave no overlay where the model itself
  // showed.
  EXPECT_EQ(probe.At({110.5F, 160.5F}).overlay, badge);
  ExpectNear(At(65, 150), {0, 0, 255}, 1, "a higher canvas over the model");
  ExpectNear(At(100, 200), {128, 128, 128}, 1, "the window beside the model");
  ExpectNear(At(190, 290), {128, 128, 128}, 1, "the window far from the slot");

  // Without a camera for its layer the model is not drawn; on a layer the
  // world camera takes it is still drawn in its slot, not across the world.
  uiCamera->SetEnabled(false);
  Draw();
  ExpectNear(At(90, 140), {128, 128, 128}, 1, "no camera takes the model's layer");
  model->SetLayerRecursively(0);
  Draw();
  EXPECT_GT(At(100, 140).r, 100) << "the model in its slot";
  ExpectNear(At(190, 290), {128, 128, 128}, 1, "the world camera does not draw the canvas's model");
}

}  // namespace
}  // namespace pinloop::test
