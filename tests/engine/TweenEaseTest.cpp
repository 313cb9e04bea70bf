/*
 * Checks the easing curves, which map progress from 0 to 1 onto an eased value. One test holds
 * each listed curve to the same rules at and beyond its ends, and another compares chosen curves
 * with values worked out from their formulas.
 */
#include <gtest/gtest.h>

#include "engine/Easing.h"
#include "engine/Format.h"

namespace engine {
namespace {

TEST(TweenEaseTest, EveryCurveStartsAndEndsExactlyAndClampsOutside) {
  for (const Ease ease : EnumMembers(Ease{})) {
    SCOPED_TRACE(ToText(ease));
    // The ends are compared exactly, so rounding in a sine or power formula must not leak into
    // them.
    EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
    EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
    EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
    EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
    // No jump onto the pinned ends.
    EXPECT_NEAR(Evaluate(ease, 1e-6), 0.0, 1e-3);
    EXPECT_NEAR(Evaluate(ease, 1 - 1e-6), 1.0, 1e-3);
  }
}

TEST(TweenEaseTest, ShapesAtSamplePoints) {
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // The in and out forms mirror each other, in(t) = 1 - out(1 - t): OutBounce gives 0.765625 at
  // 0.5, so InBounce gives 0.234375. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
  const Case cases[] = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.5, 0.5},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 0.0625},
      {Ease::InOutCubic, 0.75, 0.9375},
      {Ease::InOutSine, 0.25, 0.1464466},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::OutSine, 0.5, 0.7071068},
      // Back dips below 0 at the start (in) or rises above 1 before the end (out).
      {Ease::InBack, 0.5, -0.0876975},
      {Ease::OutBack, 0.5, 1.0876975},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::OutBounce, 1 / 2.75, 1.0},  // the first landing
      {Ease::InBounce, 0.5, 0.234375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("{0} at {1}", c.ease, c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6);
  }
}

TEST(TweenEaseTest, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace engine
