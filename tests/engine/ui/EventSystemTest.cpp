/*
 * Feeds pointer and key input into the engine, runs frames, and checks which events UI objects
 * receive and how a Button reacts to them. Input enters through Input or UIDriver, a frame turns
 * it into events for what lies under the pointer, and recorder components append to one vector
 * owned by the fixture, so a test can compare the complete order across objects. The button tests
 * count clicks with a listener and read state and tint instead. Positions passed through Screen
 * are reference units measured from the canvas centre, while ScreenCenter already gives pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDriver.h"

namespace engine::ui::test {
namespace {

using Calls = std::vector<std::string>;

// Writes "kind:object" for every pointer event it gets, with the click count on clicks.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  explicit PointerRecorder(Calls* calls) : mCalls(calls) {}
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  // The count is joined on without a separator, so a second quick tap on holder is recorded as
  // "click2:holder".
  void OnPointerClick(PointerEventData& data) override { Note("click" + std::to_string(data.clickCount)); }

 private:
  // The name is that of the object carrying this component, which tells who handled the event, not
  // which graphic the ray hit.
  void Note(const std::string& kind) { mCalls->push_back(kind + ":" + name()); }
  // Borrowed from the fixture and written through without a check, so the vector has to outlive
  // the component.
  Calls* mCalls;
};

// One handler object covered by a child image of the same size. Both reach 100 units from the
// centre to each side, so {90, 90} is inside and {300, 0} is outside.
class EventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* holder = MakeRect("holder", canvasObject, {0, 0}, {200, 200});
    holder->AddComponent<PointerRecorder>(&calls);
    // The holder has no graphic of its own, so without this child a ray would find nothing there
    // and no event would reach the recorder.
    MakeImage("image", holder, {0, 0}, {200, 200});
  }
  // The three helpers feed one input and run one frame, because queued input reaches the event
  // system with the next frame. Tests that need two inputs in the same frame call Input directly.
  void Move(Vector2 reference) {
    Input::PointerMove(Screen(reference));
    Frames(1);
  }
  void Down(Vector2 reference) {
    Input::PointerDown(Screen(reference));
    Frames(1);
  }
  void Up(Vector2 reference) {
    Input::PointerUp(Screen(reference));
    Frames(1);
  }
  Calls calls;
};

TEST_F(EventsTest, EnterDownUpClickExit) {
  Move({0, 0});
  Down({0, 0});
  Up({10, 0});
  Move({500, 0});
  // The image catches the ray; the handler on its parent gets the events.
  EXPECT_EQ(calls, (Calls{"enter:holder", "down:holder", "up:holder", "click1:holder", "exit:holder"}));
}

// Press and release share a single frame here. Both must still be handled in the order they were
// fed, and the enter has to come first although no move was fed.
TEST_F(EventsTest, TapInOneFrameStillClicks) {
  Input::PointerDown(Screen({0, 0}));
  Input::PointerUp(Screen({0, 0}));
  Frames(1);
  EXPECT_EQ(calls, (Calls{"enter:holder", "down:holder", "up:holder", "click1:holder"}));
}

TEST_F(EventsTest, DraggedOutGetsExitAndNoClick) {
  Down({0, 0});
  // 300 is well past the edge at 100, so the exit arrives while the button is still held.
  Move({300, 0});
  // The object that took the press still gets the up event, so it can end its pressed state, but
  // no click follows because the release is elsewhere.
  Up({300, 0});
  EXPECT_EQ(calls, (Calls{"enter:holder", "down:holder", "exit:holder", "up:holder"}));
}

// A click depends on where the press began and where it ends, not on the way between. The holder
// handles no drags, so even this long move does not take the press from it.
TEST_F(EventsTest, ReleasedBackOverTheElementClicks) {
  Down({0, 0});
  Move({300, 0});
  Move({0, 0});
  Up({0, 0});
  EXPECT_EQ(calls.back(), "click1:holder");
}

TEST_F(EventsTest, TouchLeavesOnRelease) {
  // Pointer 3 is a touch, not the primary pointer. A lifted finger is no longer over anything, so
  // an exit follows the click, whereas the primary pointer goes on hovering after its release.
  Input::PointerDown(Screen({0, 0}), 3);
  Frames(1);
  Input::PointerUp(Screen({0, 0}), 3);
  Frames(1);
  EXPECT_EQ(calls, (Calls{"enter:holder", "down:holder", "up:holder", "click1:holder", "exit:holder"}));
}

// A second tap raises the count only if it is both soon enough and near enough. Two frames are
// about 33 ms and count as a double click, 20 frames are about 333 ms and do not. The last case
// stays on the holder, so distance alone resets the count to 1.
TEST_F(EventsTest, ClickCountForDoubleClicks) {
  struct Case {
    const char* label;
    int framesBetween;    // frames of 1/60 s between the two taps
    Vector2 secondPlace;  // reference units
    int expected;
  };
  const Case cases[] = {
      {"quick second tap", 2, {0, 0}, 2},
      {"close by", 2, {10, 5}, 2},
      {"after the interval", 20, {0, 0}, 1},
      {"far away on the same element", 2, {90, 90}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Half a second, longer than the 20 frames that the third case shows to be past the interval.
    // Without it the first tap of a case could count as the second tap of the previous one.
    Frames(30);  // well apart from the previous case
    UIDriver::TapAt(Screen({0, 0}));
    Frames(c.framesBetween);
    // Drops the events of the first tap, so the last entry below can only come from the second.
    calls.clear();
    UIDriver::TapAt(Screen(c.secondPlace));
    EXPECT_EQ(calls.back(), "click" + std::to_string(c.expected) + ":holder");
  }
}

TEST_F(EventsTest, TimeScaleDoesNotStretchTheDoubleClickInterval) {
  // With scaled time no time would pass between the taps and the second would count as 2. The
  // expected 1 shows that the interval is measured in unscaled time.
  Engine::Get().SetTimeScale(0);
  UIDriver::TapAt(Screen({0, 0}));
  Frames(20);
  calls.clear();
  UIDriver::TapAt(Screen({0, 0}));
  EXPECT_EQ(calls.back(), "click1:holder");
}

// No input is fed after the object is made, so the enter shows that a frame looks again at what is
// under a resting pointer. The pointer is at 400, outside the holder, hence no event from it.
TEST_F(EventsTest, ElementAppearingUnderAStillPointerGetsEnter) {
  Move({400, 0});
  GameObject* other = MakeRect("other", canvasObject, {400, 0}, {100, 100});
  other->AddComponent<PointerRecorder>(&calls);
  other->AddComponent<Image>();
  Frames(1);
  EXPECT_EQ(calls, (Calls{"enter:other"}));
}

TEST_F(EventsTest, DestroyedWhilePressedIsForgotten) {
  Down({0, 0});
  // The image is a child of the holder and goes with it, so the pressed object and the graphic
  // under the pointer vanish together. Neither an exit nor an up may be sent to them afterwards.
  Destroy(canvasObject->transform().Find("holder")->gameObject());
  Frames(1);
  Up({0, 0});
  EXPECT_EQ(calls, (Calls{"enter:holder", "down:holder"}));
}

// A scrolling list: takes drags, has a button inside.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit DragRecorder(Calls* calls) : mCalls(calls) {}
  void OnBeginDrag(PointerEventData&) override { mCalls->push_back("begin"); }
  // The delta is in screen pixels since the previous move and is cut to a whole number, which
  // keeps the expected strings short.
  void OnDrag(PointerEventData& data) override { mCalls->push_back("drag " + std::to_string(int(data.delta.y))); }
  void OnEndDrag(PointerEventData&) override { mCalls->push_back("end"); }

 private:
  Calls* mCalls;
};

// The press starts on item, and list above it takes over once the pointer has moved far enough.
// With two pixels to a unit, the step from 304 to 330 gives "drag 52" and the one to 340 gives
// "drag 20". Item gets its up right after the drag begins and no click at the end. The pointer
// stays within item, which spans 250 to 350, so the missing click is due to the drag and not to
// leaving.
TEST_F(EventsTest, DragPastTheThresholdTakesThePressFromTheButton) {
  GameObject* list = MakeRect("list", canvasObject, {0, 300}, {400, 400});
  list->AddComponent<DragRecorder>(&calls);
  GameObject* item = MakeRect("item", list, {0, 0}, {100, 100});
  item->AddComponent<PointerRecorder>(&calls);
  item->AddComponent<Image>();
  Down({0, 300});
  Move({0, 304});  // 8 px: below the 20 px threshold of this screen
  Move({0, 330});
  Move({0, 340});
  Up({0, 340});
  EXPECT_EQ(calls, (Calls{"enter:item", "down:item", "begin", "up:item", "drag 52", "drag 20", "end"}));
}

// A button two levels below the canvas. Its group sits at y -100 and the button at the group's
// centre, so the button's centre is at (0, -100) on the canvas.
class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* window = MakeRect("Win_MainWindow", canvasObject, {0, 0}, {600, 600});
    GameObject* group = MakeRect("mFreeRunner", window, {0, -100}, {300, 300});
    GameObject* object = MakeRect("btnMain", group, {0, 0}, {200, 100});
    image = object->AddComponent<Image>();
    button = object->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frames(1);
  }
  Button* button = nullptr;
  Image* image = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickThroughTheRealPath) {
  EXPECT_TRUE(UIDriver::PressThroughEvents("Win_MainWindow/mFreeRunner/btnMain"));
  EXPECT_EQ(clicks, 1);
  // Pressing selected it.
  EXPECT_EQ(EventSystem::Get().currentSelectedGameObject(), button->gameObject());
  // The pointer still rests on the button after the tap, so this also shows that Selected takes
  // precedence over Highlighted.
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
}

// A path step may skip levels: btnMain is found below Win_MainWindow although mFreeRunner lies
// between them. Extra slashes are ignored, and an empty or unmatched path gives null. A press on
// an unmatched path fails with a warning that repeats the path.
TEST_F(ButtonTest, PathNamesMayBeDeep) {
  EXPECT_EQ(FindByPath("Win_MainWindow/btnMain"), button->gameObject());
  EXPECT_EQ(FindByPath("mFreeRunner/btnMain"), button->gameObject());  // first name: any object
  EXPECT_EQ(FindByPath("/Win_MainWindow//btnMain/"), button->gameObject());
  EXPECT_EQ(FindByPath("Win_MainWindow/missing"), nullptr);
  EXPECT_EQ(FindByPath(""), nullptr);
  EXPECT_FALSE(UIDriver::PressThroughEvents("Win_MainWindow/missing"));
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "No object at the path Win_MainWindow/missing"));
}

TEST_F(ButtonTest, ClickDirectly) {
  EXPECT_TRUE(UIDriver::ClickDirect("Win_MainWindow/mFreeRunner/btnMain"));
  EXPECT_EQ(clicks, 1);
  // The group has a button below it but none on itself. The call fails, so children are not
  // searched.
  EXPECT_FALSE(UIDriver::ClickDirect(FindByPath("Win_MainWindow/mFreeRunner")));
}

TEST_F(ButtonTest, CoveredButtonIsNotReached) {
  // Added last to the same canvas, so it is drawn above the window, and its 400 by 400 area hides
  // the whole button.
  MakeImage("cover", canvasObject, {0, -100}, {400, 400});
  EXPECT_FALSE(UIDriver::PressThroughEvents(button->gameObject()));
  EXPECT_EQ(clicks, 0);
}

// At half scale the button's centre moves from y -100 to -50 and its height shrinks to 50, so it
// spans -75 to -25. A press at the unscaled centre would miss it.
TEST_F(ButtonTest, ButtonInsideAScaledWindowIsPressedAtItsCentre) {
  FindByPath("Win_MainWindow")->transform().SetLocalScale({0.5F, 0.5F, 1});
  EXPECT_TRUE(UIDriver::PressThroughEvents(button->gameObject()));
  EXPECT_EQ(clicks, 1);
}

// The button can be disabled by its own flag or by a group above it, and both must look and behave
// alike. Each case undoes its change at the end, because all cases share one button.
TEST_F(ButtonTest, NonInteractableButtonShowsDisabledAndDoesNotClick) {
  struct Case {
    const char* label;
    std::function<void(Button&)> disable;
  };
  const Case cases[] = {
      {"own flag", [](Button& b) { b.SetInteractable(false); }},
      {"group above", [](Button&) { FindByPath("mFreeRunner")->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.disable(*button);
    Frames(10);  // past the fade
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(button->shownState(), SelectionState::Disabled);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    EXPECT_TRUE(UIDriver::PressThroughEvents(button->gameObject()));  // the ray reaches it
    EXPECT_TRUE(UIDriver::ClickDirect(button->gameObject()));
    // Both calls above return true because they found their target. That result does not say that
    // a click was carried out.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Get().currentSelectedGameObject(), nullptr);

    button->SetInteractable(true);
    // The first case adds no group, so the lookup may give null.
    if (auto* group = FindByPath("mFreeRunner")->GetComponent<CanvasGroup>()) group->interactable = true;
    Frames(10);
    // The primary pointer stays where the tap left it, over the button.
    EXPECT_EQ(button->shownState(), SelectionState::Highlighted);
  }
}

// Walks one press through hover, hold and drag-off. The shown state changes with the frame that
// handles the input, while the tint needs several frames to follow.
TEST_F(ButtonTest, StatesFollowThePointerWithAFade) {
  const Vector2 centre = RectOf(*button->gameObject()).ScreenCenter();
  Input::PointerMove(centre);
  Frames(1);
  EXPECT_EQ(button->shownState(), SelectionState::Highlighted);
  Input::PointerDown(centre);
  Frames(1);
  EXPECT_EQ(button->shownState(), SelectionState::Pressed);
  // The tint is on its way to the pressed colour, not there yet.
  EXPECT_NE(image->tint(), button->colors.pressedColor);
  EXPECT_EQ(image->targetTint(), button->colors.pressedColor);
  Frames(10);
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  // Dragged off while held: no longer shown pressed.
  Input::PointerMove({0, 0});
  Frames(1);
  // The press has already selected the button, so it falls back to Selected and not to Normal.
  EXPECT_EQ(button->shownState(), SelectionState::Selected);
  Input::PointerUp({0, 0});
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, EnterSubmitsTheSelectedButton) {
  Input::KeyDown(KeyCode::Return);
  Frames(1);
  EXPECT_EQ(clicks, 0);  // nothing selected yet
  // Released first, so that the next Return is a new press and not a key still held.
  Input::KeyUp(KeyCode::Return);
  button->Select();
  Input::KeyDown(KeyCode::Return);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // A submit by key shows the pressed look for a moment without any pointer. It ends by itself:
  // Return is still held when the state is back to Selected.
  EXPECT_EQ(button->shownState(), SelectionState::Pressed);
  Frames(10);
  EXPECT_EQ(button->shownState(), SelectionState::Selected);
}

TEST_F(ButtonTest, DisablingClearsTheState) {
  const Vector2 centre = RectOf(*button->gameObject()).ScreenCenter();
  Input::PointerDown(centre);
  Frames(1);
  ASSERT_TRUE(button->isPointerDown());
  // The window is two levels above the button. The checks below run without a frame between, so
  // press, hover, selection and tint must be cleared during this call, with no fade.
  FindByPath("Win_MainWindow")->SetActive(false);
  EXPECT_FALSE(button->isPointerDown());
  EXPECT_FALSE(button->isPointerInside());
  EXPECT_FALSE(button->hasSelection());
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  EXPECT_EQ(EventSystem::Get().currentSelectedGameObject(), nullptr);
  // The release comes after the press was forgotten, so it must not turn into a click.
  Input::PointerUp(centre);
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, CopiedButtonKeepsSettingsNotListeners) {
  button->colors.fadeDuration = 0.5F;
  button->SetInteractable(false);
  // Copies the whole window after the settings were changed, so the copy has to carry values that
  // differ from those set up by the fixture.
  GameObject* copy = Instantiate(*FindByPath("Win_MainWindow"), canvasObject);
  auto* copied = copy->GetComponentInChildren<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->colors.fadeDuration, 0.5F);
  EXPECT_FALSE(copied->interactable());
  EXPECT_EQ(copied->onClick.listenerCount(), 0u);
  // The reference inside the copy must lead to the copy's own image. If it still led to the
  // original, the copy would tint the wrong button.
  EXPECT_EQ(copied->targetGraphic.Get(), copied->gameObject()->GetComponent<Image>());
}

}  // namespace
}  // namespace engine::ui::test
