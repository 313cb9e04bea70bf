// What a RectMask clips away cannot be touched: a row scrolled half out of
// a list's viewport takes taps only on the half that shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace engine::ui::test {
namespace {

std::string TopName(Vector2 point) {
  GameObject* hit = EventSystem::Get().Raycast(point);
  return hit ? hit->name() : "";
}

// A viewport 200 tall masking its content, a row reaching 100 beyond its top
// edge, and a panel behind both that a ray reaches when the row is clipped.
class RectMaskInputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Build();
  }
  void Build() {
    MakeImage("behind", canvasObject, {0, 0}, {600, 600});
    viewport = MakeImage("viewport", canvasObject, {0, 0}, {200, 200})->gameObject();
    mask = viewport->AddComponent<RectMask>();
    row = MakeImage("row", viewport, {0, 100}, {200, 200})->gameObject();
  }

 public:
  GameObject* viewport = nullptr;
  RectMask* mask = nullptr;
  GameObject* row = nullptr;
};

TEST_F(RectMaskInputTest, RaysHitMaskedChildrenOnlyInsideTheMask) {
  struct Case {
    const char* label;
    std::function<void(RectMaskInputTest&)> change;
    Vector2 point;
    const char* top;
  };
  const Case cases[] = {
      {"inside the mask", nullptr, {0, 50}, "row"},
      {"on the mask's edge", nullptr, {0, 99}, "row"},
      {"clipped part of the row", nullptr, {0, 150}, "behind"},
      {"mask disabled", [](RectMaskInputTest& t) { t.mask->SetEnabled(false); }, {0, 150}, "row"},
      {"mask's object inactive takes its row along", [](RectMaskInputTest& t) { t.viewport->SetActive(false); },
       {0, 50}, "behind"},
      // Deeper objects are clipped by every mask above them: the overlap.
      {"inner mask leaves the outer's area",
       [](RectMaskInputTest& t) {
         t.row->AddComponent<RectMask>();
         MakeImage("cell", t.row, {0, -100}, {100, 100});
       },
       {0, -20}, "viewport"},
      {"inner and outer mask overlap",
       [](RectMaskInputTest& t) {
         t.row->AddComponent<RectMask>();
         MakeImage("cell", t.row, {0, -100}, {100, 100});
       },
       {0, 40}, "cell"},
      {"a mask without area hides everything below it",
       [](RectMaskInputTest& t) {
         RectOf(*t.viewport).SetSizeDelta({200, 0});
       },
       {0, 50}, "behind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CurrentScene().Clear();
    canvasObject = MakeCanvas("Canvas", 0);
    Build();
    if (c.change) c.change(*this);
    EXPECT_EQ(TopName(Screen(c.point)), c.top);
  }
}

TEST_F(RectMaskInputTest, AButtonClippedAwayIsNotClicked) {
  auto* button = row->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  auto tap = [this](Vector2 reference) {
    Input::PointerDown(Screen(reference));
    Frames(1);
    Input::PointerUp(Screen(reference));
    Frames(1);
  };
  tap({0, 150});
  EXPECT_EQ(clicks, 0);
  tap({0, 50});
  EXPECT_EQ(clicks, 1);
  // Pressed inside, released over the clipped part: the release is not over the button.
  Input::PointerDown(Screen({0, 50}));
  Frames(1);
  Input::PointerMove(Screen({0, 150}));
  Frames(1);
  Input::PointerUp(Screen({0, 150}));
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui::test
