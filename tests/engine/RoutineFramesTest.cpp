#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/RoutineFrames.h"
#include "engine/StaticReset.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// Fills a local of its own size with its mark, waits, and reports whether the
// mark survived: a frame handed to two routines at once, or one too small for
// its routine, spoils a neighbour's mark.
template <std::size_t N>
Routine Marked(std::uint8_t mark, int frames, std::vector<bool>& intact) {
  std::array<std::uint8_t, N> local;
  local.fill(mark);
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  bool same = true;
  for (std::uint8_t b : local) same = same && b == mark;
  intact.push_back(same);
}

class RoutineFramesTest : public pinloop::test::PinloopTest {};

TEST_F(RoutineFramesTest, ReusedFramesKeepEachRoutineItsOwn) {
  RoutineHost& host = Engine::Get().routines();
  std::vector<bool> intact;
  std::uint8_t mark = 1;
  // Small and large routines of overlapping lives, so each size's frames are
  // kept and taken again while others of both sizes are live.
  for (int round = 0; round < 6; ++round) {
    host.Start(Marked<8>(mark++, round % 3, intact), LiteralName{"small"});
    host.Start(Marked<600>(mark++, (round + 1) % 3, intact), LiteralName{"large"});
    host.Start(Marked<8>(mark++, 2, intact), LiteralName{"small"});
    Frames(1, 0.02);
  }
  Frames(4, 0.02);
  EXPECT_EQ(host.Count(), 0u);
  ASSERT_EQ(intact.size(), 18u);
  for (std::size_t i = 0; i < intact.size(); ++i) EXPECT_TRUE(intact[i]) << i;
}

TEST_F(RoutineFramesTest, ResetGivesKeptFramesBack) {
  RoutineHost& host = Engine::Get().routines();
  std::vector<bool> intact;
  for (std::uint8_t mark = 1; mark <= 3; ++mark) host.Start(Marked<64>(mark, 1, intact), LiteralName{"r"});
  Frames(2, 0.02);
  ASSERT_EQ(intact.size(), 3u);
  EXPECT_GE(routine_frames::Kept(), 3u);
  ResetAll();
  EXPECT_EQ(routine_frames::Kept(), 0u);
  // Routines after the reset get frames as before.
  Engine::Get().routines().Start(Marked<64>(9, 1, intact), LiteralName{"r"});
  Frames(2, 0.02);
  ASSERT_EQ(intact.size(), 4u);
  EXPECT_TRUE(intact.back());
}

}  // namespace
}  // namespace engine
