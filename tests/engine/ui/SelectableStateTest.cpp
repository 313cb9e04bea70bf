/*
 * Checks that a button's usable state follows the CanvasGroups above it. Two table tests build a
 * fresh object tree for each case, run frames so that the button settles, apply one change, run
 * one more frame and compare both IsInteractable and the shown state. The last two tests use the
 * tree built in SetUp, for pointer highlighting and for a copied button.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestFixture.h"
#include "engine/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

// A button keeps the CanvasGroups above it between frames; each change that
// decides whether they let it be used must show in its state by the next frame.

namespace engine::ui::test {
namespace {

// root / window (group) / panel / button, and beside the window a locked panel.
struct Tree {
  GameObject* root = nullptr;
  GameObject* window = nullptr;
  CanvasGroup* windowGroup = nullptr;
  GameObject* panel = nullptr;
  GameObject* locked = nullptr;
  Button* button = nullptr;

  // The state the button last displayed, as opposed to IsInteractable. The table tests check both,
  // since a correct answer from one does not prove the other was refreshed.
  SelectionState Shown() const { return button->shownState(); }
};

class SelectableStateTest : public UiTest {
 protected:
  // The base SetUp must come first because it makes the canvas the tree hangs on. The frame lets
  // the button settle before a test touches it.
  void SetUp() override {
    UiTest::SetUp();
    tree = Build(canvasObject);
    Frames(1);
  }

  // The window's group is left at its defaults, while the group beside it is locked from the
  // start. Moving something under the locked panel therefore needs no further change to disable
  // it.
  static Tree Build(GameObject* root) {
    Tree t;
    t.root = root;
    t.window = MakeRect("window", root, {0, 200}, {600, 400});
    t.windowGroup = t.window->AddComponent<CanvasGroup>();
    t.panel = MakeRect("panel", t.window, {0, 0}, {400, 300});
    GameObject* object = MakeRect("button", t.panel, {0, 0}, {200, 100});
    object->AddComponent<Image>();
    t.button = object->AddComponent<Button>();
    t.locked = MakeRect("locked", root, {0, -400}, {600, 300});
    t.locked->AddComponent<CanvasGroup>()->interactable = false;
    return t;
  }

  Tree tree;
};

struct Change {
  const char* label;
  // A std::function and not a plain function pointer, because one case captures the fixture to run
  // a frame halfway through its change.
  std::function<void(Tree&)> apply;
};

TEST_F(SelectableStateTest, BecomesDisabledByNextFrame) {
  const Change changes[] = {
      {"group above made non-interactable", [](Tree& t) { t.windowGroup->interactable = false; }},
      {"non-interactable group added above",
       [](Tree& t) { t.panel->AddComponent<CanvasGroup>()->interactable = false; }},
      {"button moved under a locked group", [](Tree& t) { t.button->gameObject()->SetParent(t.locked); }},
      {"an object above moved under a locked group", [](Tree& t) { t.panel->SetParent(t.locked); }},
      // The panel moves while it has no children; the button's own move back must still tell.
      {"button taken out, its panel moved under a locked group, button put back",
       [](Tree& t) {
         t.button->gameObject()->SetParent(t.root);
         t.panel->SetParent(t.locked);
         // The button ends under the same parent it began with, so comparing its parent before and
         // after would show no difference. What changed is one level higher: the panel now hangs
         // under the locked group.
         t.button->gameObject()->SetParent(t.panel);
       }},
      {"non-interactable group added on the button's own object",
       [](Tree& t) { t.button->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
      {"non-interactable group added at the root", [](Tree& t) { t.root->AddComponent<CanvasGroup>()->interactable = false; }},
      {"window moved under a new object, which later gets a non-interactable group",
       [this](Tree& t) {
         GameObject* holder = MakeRect("holder", t.root, {0, 0}, {800, 800});
         t.window->SetParent(holder);
         Frames(1);  // the groups found again, now through the new object
         holder->AddComponent<CanvasGroup>()->interactable = false;
       }},
      {"own flag", [](Tree& t) { t.button->SetInteractable(false); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.label);
    // A canvas of its own for each case keeps one change from reaching the next. The whole tree is
    // destroyed at the end of the pass.
    Tree t = Build(MakeCanvas("case", 0));
    Frames(3);  // the groups found and kept
    // Without this a button that was disabled all along would pass the checks below.
    ASSERT_EQ(t.Shown(), SelectionState::Normal);
    c.apply(t);
    Frames(1);
    EXPECT_FALSE(t.button->IsInteractable());
    EXPECT_EQ(t.Shown(), SelectionState::Disabled);
    Destroy(t.root);
  }
}

// The reverse of the test above: each tree starts with its window group locked, and one change has
// to free the button within a frame.
TEST_F(SelectableStateTest, BecomesUsableAgainByNextFrame) {
  const Change changes[] = {
      {"locked group made interactable", [](Tree& t) { t.windowGroup->interactable = true; }},
      {"locked group disabled", [](Tree& t) { t.windowGroup->SetEnabled(false); }},
      // Gone from the searches at once, from the component list only at the end of the frame.
      {"locked group destroyed", [](Tree& t) { Destroy(t.windowGroup); }},
      {"a group below ignores the lock",
       [](Tree& t) { t.panel->AddComponent<CanvasGroup>()->ignoreParentGroups = true; }},
      {"button moved out from under the lock",
       [](Tree& t) { t.button->gameObject()->SetParent(t.root); }},
      {"window deactivated, unlocked, shown again",
       [](Tree& t) {
         t.window->SetActive(false);
         t.windowGroup->interactable = true;
         t.window->SetActive(true);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.label);
    Tree t = Build(MakeCanvas("case", 0));
    // Locked before the first frame of this tree runs, so what the button finds and keeps is the
    // locked group.
    t.windowGroup->interactable = false;
    Frames(3);
    ASSERT_EQ(t.Shown(), SelectionState::Disabled);
    c.apply(t);
    Frames(1);
    EXPECT_TRUE(t.button->IsInteractable());
    EXPECT_EQ(t.Shown(), SelectionState::Normal);
    Destroy(t.root);
  }
}

TEST_F(SelectableStateTest, PointerEnteringHighlightsOnlyAUsableButton) {
  // The window sits 200 units above the canvas centre and the button at the window's centre, so
  // this is (750, 1734) in pixels.
  const Vector2 centre = RectOf(*tree.button->gameObject()).ScreenCenter();
  Input::PointerMove(centre);
  Frames(1);
  EXPECT_EQ(tree.Shown(), SelectionState::Highlighted);
  tree.windowGroup->interactable = false;
  Frames(1);
  EXPECT_EQ(tree.Shown(), SelectionState::Disabled);
  tree.windowGroup->interactable = true;
  Frames(1);
  // The pointer has not moved since the first frame, so the highlight has to return without a new
  // pointer event.
  EXPECT_EQ(tree.Shown(), SelectionState::Highlighted);
}

TEST_F(SelectableStateTest, ACopyFindsItsOwnGroups) {
  ASSERT_TRUE(tree.button->IsInteractable());  // the original has kept its groups
  // The original sits under an interactable group and the copy goes under the locked one. Had the
  // copy taken over the groups kept by the original, it would show Normal.
  GameObject* copy = Instantiate(*tree.button->gameObject(), tree.locked);
  Frames(1);
  EXPECT_EQ(copy->GetComponent<Button>()->shownState(), SelectionState::Disabled);
  EXPECT_EQ(tree.Shown(), SelectionState::Normal);
}

}  // namespace
}  // namespace engine::ui::test
