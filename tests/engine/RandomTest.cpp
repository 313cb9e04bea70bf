/*
 * Exercises the engine's static random generator through what callers can observe: seeding repeats
 * a sequence, a relaunch restores the starting state, and draws keep to their bounds. The draws
 * share one state, so each test's result depends on the order of seeding and drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class RandomTest : public pinloop::test::PinloopTest {};

std::vector<int> Draw(int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(Random::Range(0, 1000000));
  return values;
}

TEST_F(RandomTest, ASeedGivesTheSameSequenceEveryTime) {
  Random::InitState(2199032);
  const std::vector<int> first = Draw(50);
  Random::InitState(2199032);
  EXPECT_EQ(Draw(50), first);
  Random::InitState(2199033);
  EXPECT_NE(Draw(50), first);
  // At least 46 of the 50 values must differ, which leaves room for a few chance repeats.
  EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 45U);
}

TEST_F(RandomTest, ResetGivesTheFreshState) {
  const std::vector<int> fresh = Draw(10);
  Random::InitState(7);
  Draw(3);
  Relaunch();
  EXPECT_EQ(Draw(10), fresh);
}

TEST_F(RandomTest, RangesStayInBounds) {
  Random::InitState(2199032);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    seen.insert(v);
    EXPECT_EQ(Random::Range(3, 4), 3);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Equal or reversed integer bounds give back the first argument.
    EXPECT_EQ(Random::Range(9, 2), 9);
    const float f = Random::Range(1.5F, 2.5F);
    EXPECT_GE(f, 1.5F);
    EXPECT_LE(f, 2.5F);
    const float u = Random::Value();
    EXPECT_GE(u, 0.0F);
    EXPECT_LE(u, 1.0F);
    const Random::Point2 p = Random::InsideUnitCircle();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0001F);
  }
  // The upper bound is exclusive, so -3 to 3 makes seven values, and each must turn up.
  EXPECT_EQ(seen.size(), 7U);
  // The width of this range, 2^32 - 1, does not fit in an int.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace engine
