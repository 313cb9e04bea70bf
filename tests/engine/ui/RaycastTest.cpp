/*
 * Checks which object a ray at a screen point hits. Tests build small stacks of overlapping
 * elements, ask the event system for the topmost hit or the full list, and then change one
 * property to see the result move to another element. Sorting order between canvases decides
 * first, then the position in the hierarchy. No frame is needed between a change and the query,
 * except where the test goes through the pointer's own position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestFixture.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// A miss gives an empty name, so tests can compare it directly without a null check.
std::string TopName(Vector2 point) {
  GameObject* hit = EventSystem::Get().Raycast(point);
  return hit ? hit->name() : "";
}

TEST_F(UiTest, TopmostElementWins) {
  MakeImage("back", canvasObject, {0, 0}, {200, 200});
  // A bare rect without a graphic. It catches no rays itself, which is why a point inside it but
  // outside inPanel reaches back.
  GameObject* panel = MakeRect("panel", canvasObject, {0, 0}, {200, 200});
  MakeImage("inPanel", panel, {0, 0}, {100, 100});
  EXPECT_EQ(TopName(Screen({0, 0})), "inPanel");   // later sibling's subtree is on top
  EXPECT_EQ(TopName(Screen({80, 80})), "back");     // outside inPanel
  EXPECT_EQ(TopName(Screen({300, 0})), "");

  // A canvas with a higher order covers it, wherever it is in the hierarchy.
  GameObject* tips = MakeCanvas("Tips", 10);
  // Placed first on purpose: by hierarchy alone it would be at the bottom, so a hit on tip proves
  // that the order counts more.
  tips->transform().SetAsFirstSibling();
  MakeImage("tip", tips, {0, 0}, {50, 50});
  EXPECT_EQ(TopName(Screen({0, 0})), "tip");

  // Moving a sibling last puts it on top within its canvas.
  canvasObject->transform().Find("back")->SetAsLastSibling();
  // The tip reaches 25 units from the centre and inPanel 50, so {40, 40} is decided between
  // inPanel and back.
  EXPECT_EQ(TopName(Screen({40, 40})), "back");

  // Lists the hits from top to bottom. The panel is missing from it because it has no graphic.
  const std::vector<RaycastResult> all = EventSystem::Get().RaycastAll(Screen({0, 0}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name(), "tip");
  EXPECT_EQ(all[0].sortingOrder, 10);
  EXPECT_EQ(all[1].gameObject->name(), "back");
  EXPECT_EQ(all[2].gameObject->name(), "inPanel");
}

TEST_F(UiTest, EqualOrderCanvasesStackInHierarchyOrder) {
  GameObject* second = MakeCanvas("Second", 0);
  MakeImage("first", canvasObject, {0, 0}, {100, 100});
  MakeImage("second", second, {0, 0}, {100, 100});
  EXPECT_EQ(TopName(Screen({0, 0})), "second");
  second->transform().SetAsFirstSibling();
  EXPECT_EQ(TopName(Screen({0, 0})), "first");
}

// The nested canvas asks for order 20, which would beat the 10 of Tips, but the value has no
// effect until overrideSorting is set.
TEST_F(UiTest, NestedCanvasSortsWithItsParentUnlessOverriding) {
  GameObject* popup = MakeRect("popup", canvasObject, {0, 0}, {100, 100});
  auto* nested = popup->AddComponent<Canvas>();
  nested->sortingOrder = 20;
  MakeImage("inPopup", popup, {0, 0}, {100, 100});
  GameObject* tips = MakeCanvas("Tips", 10);
  MakeImage("tip", tips, {0, 0}, {100, 100});
  EXPECT_EQ(TopName(Screen({0, 0})), "tip");
  nested->overrideSorting = true;
  EXPECT_EQ(TopName(Screen({0, 0})), "inPopup");
  // Laid out as an element of its parent canvas, not as a screen of its own.
  EXPECT_EQ(RectOf(*popup).GetScreenRect(), (Rect{650, 1234, 200, 200}));
}

// Each case takes the top element out of the ray's way by a different property, and the element
// below must then be hit.
TEST_F(UiTest, SkippedElementsLetTheRayThrough) {
  struct Case {
    const char* label;
    std::function<void(GameObject* top)> change;
  };
  const Case cases[] = {
      {"inactive", [](GameObject* top) { top->SetActive(false); }},
      {"not a raycast target", [](GameObject* top) { top->GetComponent<Image>()->raycastTarget = false; }},
      {"graphic disabled", [](GameObject* top) { top->GetComponent<Image>()->SetEnabled(false); }},
      {"group does not block", [](GameObject* top) { top->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"parent group does not block",
       [](GameObject* top) { top->parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"canvas disabled", [](GameObject* top) { Canvas::NearestOf(*top)->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases would otherwise pile up. Clearing also removes the fixture's canvas, so the loop
    // builds its own and does not use canvasObject.
    CurrentScene().Clear();
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // A separate canvas with a higher order, so that the case which disables the canvas of top
    // leaves below untouched.
    GameObject* over = MakeCanvas("Over", 5);
    MakeImage("below", canvas, {0, 0}, {100, 100});
    GameObject* holder = MakeRect("holder", over, {0, 0}, {100, 100});
    GameObject* top = MakeImage("top", holder, {0, 0}, {100, 100})->gameObject();
    // Confirms that top is hit before the change. Without this, a case could pass because top was
    // out of reach from the start.
    ASSERT_EQ(TopName(Screen({0, 0})), "top");
    c.change(top);
    EXPECT_EQ(TopName(Screen({0, 0})), "below");
  }
}

// A group above that does not block lets rays through everything inside it. The inner group
// blocks, but this counts only while it ignores its parents.
TEST_F(UiTest, GroupIgnoringParentsBlocksAgain) {
  MakeImage("below", canvasObject, {0, 0}, {100, 100});
  GameObject* panel = MakeRect("panel", canvasObject, {0, 0}, {100, 100});
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* inner = MakeImage("inner", panel, {0, 0}, {100, 100});
  auto* own = inner->gameObject()->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(TopName(Screen({0, 0})), "inner");
  own->ignoreParentGroups = false;
  EXPECT_EQ(TopName(Screen({0, 0})), "below");
}

TEST_F(UiTest, TextCatchesRays) {
  GameObject* label = MakeRect("label", canvasObject, {0, 0}, {100, 40});
  label->AddComponent<Text>()->text = "Hi";
  EXPECT_EQ(TopName(Screen({0, 0})), "label");
}

// Hits count as interface on layers 5 and 3 but not on 0 and 8, although the image catches the ray
// in all four cases. The call without a point uses the pointer's position, which needs a frame
// after each move.
TEST_F(UiTest, PointerOverInterfaceByLayer) {
  struct Case {
    int layer;
    bool over;
  };
  const Case cases[] = {{5, true}, {3, true}, {0, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    CurrentScene().Clear();
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeImage("hud", canvas, {0, 0}, {100, 100})->gameObject()->SetLayer(c.layer);
    Input::PointerMove(Screen({10, 10}));
    Frames(1);
    EXPECT_EQ(EventSystem::IsPointerOverUIObject(), c.over);
    Input::PointerMove(Screen({300, 300}));
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject());
  }
}

TEST_F(UiTest, PointerOverInterfaceLooksBelowTheTopmostHit) {
  MakeImage("hud", canvasObject, {0, 0}, {100, 100});
  MakeImage("world label", canvasObject, {0, 0}, {100, 100})->gameObject()->SetLayer(0);
  // Layer 0 alone would give false, as the layer cases show, so true can only come from hud below
  // it. The point is passed in, so no pointer input or frame is needed.
  EXPECT_TRUE(EventSystem::Get().IsPointerOverUIObject(Screen({0, 0})));
}

}  // namespace
}  // namespace engine::ui::test
