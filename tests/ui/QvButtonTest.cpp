/*
 * Puts one button on a canvas, feeds it simulated pointer and key input, and checks which events
 * it raises and how its scale moves. SetUp hooks listeners that write to the fixture's fields, so
 * a test moves the pointer, lets frames pass and then reads them. Sixty frames make one second,
 * which ties the frame counts to the 0.6 s hold and the 0.1 s tick interval. A pointer going down
 * or up is seen by the button in the next frame, so a frame has to run before the effect is
 * checked.
 */
#include "ui/QvButton.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "support/PinloopTest.h"
#include "ui/WindowBuilder.h"

namespace pinloop::test {
namespace {

using engine::ui::UIDriver;

class QvButtonTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    mButton = WindowBuilder::Button(canvas, "btn", {0, 0}, {200, 100}, "btn");
    mButton->onClick().AddListener([this] { ++clicks; });
    mButton->onLongPress().AddListener([this] { ++longPresses; });
    mButton->onLongPressTick().AddListener([this] { tickTimes.push_back(engine::Time::time()); });
    mButton->OnDoubleClick().AddListener([this] { ++doubleClicks; });
    Frames(1);
  }
  engine::Vector2 Centre() const { return mButton->RectTransform().ScreenCenter(); }
  float Scale() const { return mButton->transform().localScale().x; }

  QvButton* mButton = nullptr;
  int clicks = 0;
  int longPresses = 0;
  int doubleClicks = 0;
  std::vector<double> tickTimes;
};

TEST_F(QvButtonTest, TapClicksAndShrinksWhilePressed) {
  UIDriver::PointerDownAt(Centre());
  // 20 frames are 0.33 s: long enough for the shrink to have reached 0.9, short enough that the
  // release still counts as a click.
  Frames(20);
  EXPECT_FLOAT_EQ(Scale(), 0.9F);
  UIDriver::PointerUpAt(Centre());
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(longPresses, 0);
  Frames(20);
  EXPECT_FLOAT_EQ(Scale(), 1.0F);
}

TEST_F(QvButtonTest, HoldRaisesLongPressOnceAndTicksAtOnceThenEveryInterval) {
  // The press reaches the button in the next frame.
  const double downAt = engine::Time::time() + 1.0 / 60;
  UIDriver::PointerDownAt(Centre());
  Frames(30);  // 0.5 s
  EXPECT_EQ(longPresses, 0);
  Frames(60);  // held 1.5 s in all
  EXPECT_EQ(longPresses, 1);
  ASSERT_GE(tickTimes.size(), 2U);
  // The first tick comes with the long press, just past 0.6 s after the press.
  EXPECT_GT(tickTimes.front() - downAt, 0.6);
  EXPECT_LT(tickTimes.front() - downAt, 0.6 + 1.5 / 60);
  for (std::size_t i = 1; i < tickTimes.size(); ++i) {
    EXPECT_GE(tickTimes[i] - tickTimes[i - 1], 0.1 - 1e-6);
    EXPECT_LT(tickTimes[i] - tickTimes[i - 1], 0.1 + 1.5 / 60);
  }
  // The press lands one frame in, which leaves 89 frames of holding. With the first tick 37 frames
  // after the press and six frames from one to the next, the ninth falls on 85 and a tenth would
  // need 91.
  EXPECT_EQ(tickTimes.size(), 9U);  // 0.6 .. 1.5 s

  UIDriver::PointerUpAt(Centre());
  Frames(1);
  const std::size_t ticks = tickTimes.size();
  EXPECT_EQ(clicks, 0) << "the release of a long press is not a click";
  // Back to 1 over 0.15 s.
  Frames(4);
  // Five frames after the release are 0.083 s of the 0.15 s; after eleven, 0.18 s, the scale must
  // have arrived.
  EXPECT_LT(Scale(), 1.0F);
  Frames(6);
  EXPECT_FLOAT_EQ(Scale(), 1.0F);
  Frames(30);
  EXPECT_EQ(tickTimes.size(), ticks);
  EXPECT_EQ(longPresses, 1);
}

// An idle button leaves the frame pass; each press must bring it back to
// watch the hold, after a tap, a long press or a press cut short by turning
// the button off.
TEST_F(QvButtonTest, EveryLaterHoldStillRaisesItsLongPress) {
  enum class Before { Tap, LongPress, TurnedOffMidPress };
  for (const Before before : {Before::Tap, Before::LongPress, Before::TurnedOffMidPress}) {
    SCOPED_TRACE(static_cast<int>(before));
    longPresses = 0;
    UIDriver::PointerDownAt(Centre());
    Frames(before == Before::LongPress ? 60 : 5);
    // The pointer is still down when the button comes back, and the hold it began must not go on.
    if (before == Before::TurnedOffMidPress) {
      mButton->gameObject()->SetActive(false);
      Frames(2);
      mButton->gameObject()->SetActive(true);
    }
    UIDriver::PointerUpAt(Centre());
    Frames(60);
    EXPECT_EQ(longPresses, before == Before::LongPress ? 1 : 0);

    // tickTimes runs on through the three rounds, so later ticks are measured against this count.
    const std::size_t ticks = tickTimes.size();
    UIDriver::PointerDownAt(Centre());
    Frames(30);
    EXPECT_EQ(tickTimes.size(), ticks);
    Frames(30);
    EXPECT_EQ(longPresses, before == Before::LongPress ? 2 : 1);
    EXPECT_GT(tickTimes.size(), ticks);
    UIDriver::PointerUpAt(Centre());
    Frames(60);
  }
}

TEST_F(QvButtonTest, DoubleClickModeRaisesOnlyOnTheSecondClick) {
  mButton->mEnableDoubleClick = true;
  UIDriver::TapAt(Centre());
  Frames(30);
  EXPECT_EQ(doubleClicks, 0) << "a single click raises nothing";
  // The 30 frames, 0.5 s, keep the first tap from pairing with this one; the next tap follows
  // without a wait.
  UIDriver::TapAt(Centre());
  UIDriver::TapAt(Centre());
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(QvButtonTest, UnusableButtonIgnoresEverything) {
  mButton->SetInteractable(false);
  UIDriver::PointerDownAt(Centre());
  Frames(60);
  UIDriver::PointerUpAt(Centre());
  Frames(1);
  // Press skips the pointer path, so it needs its own check of the interactable state.
  mButton->Press();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(longPresses, 0);
  EXPECT_FLOAT_EQ(Scale(), 1.0F);
}

TEST_F(QvButtonTest, PressAndSubmitClick) {
  mButton->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Logs().Contains("OnPress"));
  mButton->Select();
  engine::Input::KeyDown(engine::KeyCode::Return);
  Frames(1);
  engine::Input::KeyUp(engine::KeyCode::Return);
  EXPECT_EQ(clicks, 2);
  // The pressed look outlasts the key; 12 frames, 0.2 s, later it has gone back to Selected.
  EXPECT_EQ(mButton->shownState(), engine::ui::SelectionState::Pressed);
  Frames(12);
  EXPECT_EQ(mButton->shownState(), engine::ui::SelectionState::Selected);
}

TEST_F(QvButtonTest, DisablingMidPressResetsTheScale) {
  UIDriver::PointerDownAt(Centre());
  Frames(5);
  EXPECT_LT(Scale(), 1.0F);
  mButton->gameObject()->SetActive(false);
  // No frame has run since the button went off, so the scale is reset by the deactivation itself,
  // not by an animation.
  EXPECT_FLOAT_EQ(Scale(), 1.0F);
  mButton->gameObject()->SetActive(true);
  UIDriver::PointerUpAt(Centre());
  Frames(60);
  EXPECT_EQ(longPresses, 0);
}

}  // namespace
}  // namespace pinloop::test
