/*
 * Checks how UI rectangles turn into screen pixels. The first test compares scale factors from a
 * CanvasScaler used on its own. The rest run on the fixture's 1500x2668 screen, where the canvas
 * measures 750x1334 units at scale 2, and compare pixel rectangles, hit tests and canvas
 * conversions with hand-worked numbers. Layout is set through RectTransform and read back at once,
 * with no frame run between a change and its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestFixture.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.width, w, 1e-3);
  EXPECT_NEAR(r.height, h, 1e-3);
}

TEST(CanvasScalerTest, ScaleFactorForScreens) {
  struct Case {
    ScreenMatchMode mode;
    float match;
    float width;
    float height;
    float expected;
  };
  // The ratios are taken against 750x1334. For 1125x2436 they are 1.5 and about 1.83: Expand takes
  // the smaller, Shrink the larger. The halfway match gives sqrt(4 * 1) = 2, where a plain average
  // would give 2.5. A zero width has to give 1, not a scale of 0.
  const Case cases[] = {
      {ScreenMatchMode::Expand, 0, 750, 1334, 1},
      {ScreenMatchMode::Expand, 0, 1500, 2668, 2},
      {ScreenMatchMode::Expand, 0, 1125, 2436, 1.5F},        // tall phone: width decides
      {ScreenMatchMode::Expand, 0, 1536, 2048, 2048 / 1334.0F},  // tablet: height decides
      {ScreenMatchMode::Shrink, 0, 1125, 2436, 2436 / 1334.0F},
      {ScreenMatchMode::MatchWidthOrHeight, 0, 1125, 2436, 1.5F},
      {ScreenMatchMode::MatchWidthOrHeight, 1, 1125, 2436, 2436 / 1334.0F},
      {ScreenMatchMode::MatchWidthOrHeight, 0.5F, 3000, 1334, 2},  // width x4, height x1: log midpoint
      {ScreenMatchMode::Expand, 0, 0, 1334, 1},                    // degenerate screen
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.expected, 1e-4) << c.width << "x" << c.height;
  }
}

TEST_F(UiTest, ScreenRectFromAnchorsPivotAndSize) {
  struct Case {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // screen pixels, canvas scale 2
  };
  // Worked for the top-right case: the anchor is the canvas corner (750, 1334) and the pivot is
  // the element's own top-right corner, so that lands at (740, 1324). Taking off the size gives a
  // bottom-left of (640, 1274), which is (1280, 2548) in pixels. With stretched anchors sizeDelta
  // is added to the parent's size: 750 - 20 = 730 units, or 1460 pixels.
  const Case cases[] = {
      {"centred", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {100, 100}, {0, 0}, {650, 1234, 200, 200}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 30}, {10, 20}, {20, 40, 100, 60}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1280, 2548, 200, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5F, 0.5F}, {-20, -20}, {0, 0}, {20, 20, 1460, 2628}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5F, 0}, {0, 120}, {0, 0}, {0, 0, 1500, 240}},
  };
  for (const Case& c : cases) {
    GameObject* object = CreateUIObject(c.label, canvasObject);
    RectTransform& rt = RectOf(*object);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.position);
    SCOPED_TRACE(c.label);
    ExpectRect(rt.GetScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST_F(UiTest, AncestorScaleAndRotationApply) {
  // A window scaled to half, as in the middle of its open animation.
  GameObject* window = MakeRect("Win", canvasObject, {0, 0}, {400, 400});
  window->transform().SetLocalScale({0.5F, 0.5F, 1});
  GameObject* button = MakeRect("btn", window, {100, 0}, {100, 60});
  // The window's 0.5 and the canvas's 2 cancel out, so the button's offset of 100 and size of
  // 100x60 come out as the same numbers in pixels.
  ExpectRect(RectOf(*button).GetScreenRect(), 750 + 100 - 50, 1334 - 30, 100, 60);
  EXPECT_NEAR(RectOf(*button).ScreenCenter().x, 850, 1e-3);

  // A quarter turn makes a wide element tall.
  GameObject* turned = MakeRect("turned", canvasObject, {0, 0}, {200, 100});
  turned->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(RectOf(*turned).GetScreenRect(), 650, 1134, 200, 400);
  // Both points tell the turned shape from the unturned one. The first is 166 pixels above the
  // centre, inside the turned half height of 200 but outside the unturned 100. The second is 150
  // to the right, inside the unturned half width of 200 but outside the turned 100.
  EXPECT_TRUE(RectOf(*turned).ContainsScreenPoint({750, 1500}));
  EXPECT_FALSE(RectOf(*turned).ContainsScreenPoint({900, 1334}));
}

TEST_F(UiTest, ZeroScaleContainsNothing) {
  GameObject* window = MakeRect("Win", canvasObject, {0, 0}, {400, 400});
  window->transform().SetLocalScale({0, 0, 0});
  // The point is the window's own centre, which any non-zero scale would contain. A zero scale
  // cannot be inverted, so the conversion must report failure through its result.
  EXPECT_FALSE(RectOf(*window).ContainsScreenPoint(Screen({0, 0})));
  Vector2 local;
  EXPECT_FALSE(RectOf(*window).ScreenToLocal(Screen({0, 0}), local));
}

TEST_F(UiTest, LocalPositionAndAnchoredPositionFollowEachOther) {
  GameObject* parent = MakeRect("panel", canvasObject, {0, 0}, {300, 300});
  GameObject* child = CreateUIObject("child", parent);
  RectTransform& rt = RectOf(*child);
  rt.SetAnchors({0, 0}, {0, 0});  // anchor point at the panel's bottom-left, (-150, -150)
  rt.SetAnchoredPosition({10, 20});
  EXPECT_EQ(child->transform().localPosition(), (Vector3{-140, -130, 0}));

  // Moving the transform directly (a position animation) moves the anchored position.
  child->transform().SetLocalPosition({-100, -100, 5});
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{50, 50}));

  // Resizing the parent keeps the anchored position; the local position follows.
  RectOf(*parent).SetSizeDelta({500, 500});
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{50, 50}));
  // The panel's corner is now at (-250, -250), and adding the kept (50, 50) gives -200. The z of 5
  // has no part in the layout and must survive it.
  EXPECT_EQ(child->transform().localPosition(), (Vector3{-200, -200, 5}));
}

TEST_F(UiTest, ElementMovedUnderACanvasKeepsItsLayout) {
  // Built outside any canvas, like a window template, then put on a layer canvas.
  GameObject* window = CreateUIObject("Win_Main");
  // There is no parent to fill yet. What must last is the stretch itself, so that the window takes
  // the canvas's size once it is moved there.
  RectOf(*window).FillParent();
  GameObject* button = MakeRect("btn", window, {0, -200}, {100, 100});
  window->SetParent(canvasObject);
  ExpectRect(RectOf(*window).GetScreenRect(), 0, 0, 1500, 2668);
  ExpectRect(RectOf(*button).GetScreenRect(), 650, 1334 - 400 - 100, 200, 200);
}

TEST_F(UiTest, CanvasPointsConvertBothWays) {
  const Canvas& canvas = *canvasObject->GetComponent<Canvas>();
  EXPECT_EQ(canvas.size(), (Vector2{750, 1334}));
  // Canvas points are measured from the centre: 1500 / 2 - 375 = 375 and 2668 / 2 - 667 = 667.
  EXPECT_EQ(canvas.ScreenToCanvas({1500, 2668}), (Vector2{375, 667}));
  EXPECT_EQ(canvas.CanvasToScreen({-375, -667}), (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine::ui::test
