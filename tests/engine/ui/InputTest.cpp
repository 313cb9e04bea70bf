/*
 * Checks the polled side of Input: what it reports for pointers, touches and keys after each
 * frame. Fed events wait until a frame takes a snapshot, and the getters then answer from that
 * snapshot until the next one. Down and up are edges that last one frame, while the held state
 * stays until the release. The tests therefore alternate between feeding, running a frame and
 * reading, and reading too early gives the old state.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/StaticReset.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class InputTest : public pinloop::test::PinloopTest {};

TEST_F(InputTest, PrimaryPointerStatesLastOneFrame) {
  Input::PointerDown({10, 20});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // not before the frame's snapshot
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The release carries its own position, so the pointer moves to x 30 without a separate move.
  Input::PointerUp({30, 20});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{30, 20, 0}));  // stays where it was released
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

// Both edges are reported in the same frame while the held state is already false. Code that looks
// only at the held state would miss such a tap. The touch appears once, with its last phase.
TEST_F(InputTest, TapWithinOneFrameIsSeen) {
  Input::PointerDown({5, 5});
  Input::PointerUp({5, 5});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Touches are listed by finger id and not in the order they were fed: 2 goes down first, yet index
// 0 is finger 1.
TEST_F(InputTest, TouchesByIdWithPhases) {
  Input::PointerDown({100, 100}, 2);
  Input::PointerDown({50, 50}, 1);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetMouseButton(0));  // touches other than the primary are not the mouse
  Input::PointerMove({60, 50}, 1);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The difference to the previous frame's position: 60 - 50 = 10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 0}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Input::PointerUp({60, 50}, 1);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // A released touch stays in the list for the frame that reports Ended and is gone in the next,
  // which leaves finger 2.
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range
}

// A pointer that leaves the window while held gives a normal release, so that no button stays
// stuck, and is then no longer among the active pointers.
TEST_F(InputTest, LeavingWhileHeldReleases) {
  Input::PointerDown({5, 5});
  Frames(1);
  Input::PointerLeave();
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::ActivePointers().empty());
}

// Name lookups ignore case, as "space" and "Space" both find the key, and digits go by the bare
// character. An unknown name reads as not pressed.
TEST_F(InputTest, KeysByCodeAndName) {
  Input::KeyDown(KeyCode::Space);
  Input::KeyDown(KeyCode::D);
  Input::KeyDown(KeyCode::Alpha7);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKeyDown("d"));
  EXPECT_TRUE(Input::GetKeyDown("7"));
  EXPECT_FALSE(Input::GetKeyDown("no such key"));
  EXPECT_TRUE(Input::anyKeyDown());
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::KeyUp(KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp("Space"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// Frames with nothing fed and no pointer left take a short way: what the last
// fed frame saw must still end there.
TEST_F(InputTest, QuietFramesAfterInputSeeNothingNew) {
  Input::KeyDown(KeyCode::A);
  Input::PointerDown({5, 5}, 3);
  Input::PointerUp({5, 5}, 3);
  Frames(1);
  // Down and up of finger 3 make two. The key fed in the same frame is not counted, so the list
  // holds pointer events only.
  EXPECT_EQ(Input::FrameEvents().size(), 2U);
  Input::KeyUp(KeyCode::A);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_TRUE(Input::FrameEvents().empty());
  // The first round follows a frame with input and must clear its edges. The second follows a
  // frame that was already quiet.
  for (int frame = 0; frame < 2; ++frame) {
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::FrameEvents().empty());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::ActivePointers().empty());
  }
  // A tap after quiet frames is seen as before.
  Input::PointerDown({7, 8});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::FrameEvents().size(), 1U);
}

// Letters match in either case, surrounding spaces are dropped, and Return has two names. Empty
// text, "None" and unknown words give no key at all.
TEST_F(InputTest, KeyNames) {
  struct Case {
    const char* name;
    std::optional<KeyCode> key;
  };
  const Case cases[] = {
      {"a", KeyCode::A},          {"Z", KeyCode::Z},          {"0", KeyCode::Alpha0},
      {"Alpha9", KeyCode::Alpha9}, {"return", KeyCode::Return}, {"enter", KeyCode::Return},
      {"esc", KeyCode::Escape},   {" F12 ", KeyCode::F12},    {"", std::nullopt},
      {"None", std::nullopt},     {"ab", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  EXPECT_EQ(EnumName(KeyCode::LeftArrow), "LeftArrow");
}

TEST_F(InputTest, ScreenSizeAndReset) {
  EXPECT_EQ(Input::screenWidth(), 750);
  EXPECT_EQ(Input::screenHeight(), 1334);
  // A height of zero is stored as 1, as the check below shows, so the screen keeps a size above
  // zero.
  Input::SetScreenSize(1080, 0);
  EXPECT_EQ(Input::screenWidth(), 1080);
  EXPECT_EQ(Input::screenHeight(), 1);
  Input::PointerDown({1, 1});
  Input::KeyDown(KeyCode::A);
  Frames(1);
  // Must drop the held pointer and key as well as the size, or one test's input would leak into
  // the next.
  ResetAll();
  EXPECT_EQ(Input::screenWidth(), 750);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  // The snapshot pass survives the reset.
  Input::PointerDown({2, 2});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace engine
