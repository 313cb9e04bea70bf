/*
 * Checks paths through a list of points, where a fraction from 0 to 1 stands for the share of the
 * length travelled. Linear and curved paths are built from the same zigzag, so the straight one
 * gives known distances and corners to hold the curve against. The last test covers empty,
 * single-point and repeated-point input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/TweenPath.h"

namespace engine {
namespace {

// A zigzag with uneven segments: 3, then 4 (a right angle), then 1.
const std::vector<Vector3> kZigzag{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {4, 4, 0}};

// A failure is reported at these lines, not at the caller, so the loops add a trace with the point
// index.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

double AngleBetween(Vector3 a, Vector3 b) {
  const double c = Dot(a.Normalized(), b.Normalized());
  // Rounding can push the dot product slightly past 1 or -1, where acos returns NaN, hence the
  // clamp.
  return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) * kRad2Deg;
}

TEST(TweenPathTest, LinearPassesThroughEveryPointAtConstantSpeed) {
  const TweenPath path(kZigzag, PathType::Linear, 10);
  EXPECT_FLOAT_EQ(static_cast<float>(path.Length()), 8.0F);
  for (int i = 0; i < static_cast<int>(kZigzag.size()); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(path.PointAt(path.FractionOfPoint(i)), kZigzag[static_cast<std::size_t>(i)], 1e-5F);
  }
  // The first point after the start is 3 units along a path of 3 + 4 + 1 = 8.
  EXPECT_DOUBLE_EQ(path.FractionOfPoint(1), 3.0 / 8.0);
  EXPECT_DOUBLE_EQ(path.FractionOfPoint(2), 7.0 / 8.0);
  // Equal fractions, equal distances, even across the corner.
  ExpectNear(path.PointAt(0.25), {2, 0, 0}, 1e-5F);
  // Half of 8 is 4 units: 3 to the corner, then 1 up the second segment.
  ExpectNear(path.PointAt(0.5), {3, 1, 0}, 1e-5F);
  EXPECT_EQ(path.PointAt(0.0), kZigzag.front());
  EXPECT_EQ(path.PointAt(1.0), kZigzag.back());
}

TEST(TweenPathTest, CatmullRomPassesThroughEveryPointSmoothly) {
  const TweenPath path(kZigzag, PathType::CatmullRom, 20);
  for (int i = 0; i < static_cast<int>(kZigzag.size()); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(path.PointAt(path.FractionOfPoint(i)), kZigzag[static_cast<std::size_t>(i)], 1e-4F);
  }
  EXPECT_EQ(path.PointAt(1.0), kZigzag.back());

  // No corner at the inner points: the way in and the way out agree, where
  // the straight path turns by 90 degrees.
  const TweenPath straight(kZigzag, PathType::Linear, 20);
  for (const int i : {1, 2}) {
    SCOPED_TRACE(i);
    const Vector3 p = kZigzag[static_cast<std::size_t>(i)];
    // Segment i - 1 ends at point i and segment i starts there, so these two short steps give the
    // directions just before and just after the point.
    const Vector3 in = p - path.PointOnSegment(i - 1, 0.999);
    const Vector3 out = path.PointOnSegment(i, 0.001) - p;
    EXPECT_LT(AngleBetween(in, out), 2.0);
    const double f = straight.FractionOfPoint(i);
    // A fraction of 0.01 is 0.08 units here, short enough to stay on the two segments that meet at
    // the corner.
    EXPECT_NEAR(AngleBetween(p - straight.PointAt(f - 0.01), straight.PointAt(f + 0.01) - p), 90.0, 1e-3);
  }
}

TEST(TweenPathTest, CurveIsTravelledAtNearlyConstantSpeed) {
  const TweenPath path(kZigzag, PathType::CatmullRom, 10);
  const int steps = 40;
  const double expected = path.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    const double d = Distance(path.PointAt(static_cast<double>(i) / steps), path.PointAt((i + 1.0) / steps));
    // The straight distance between samples is a little shorter than the curve between them, so 5
    // percent of slack is allowed.
    EXPECT_NEAR(d, expected, expected * 0.05) << "step " << i;
  }
}

TEST(TweenPathTest, DegeneratePaths) {
  EXPECT_EQ(TweenPath({}, PathType::CatmullRom, 10).PointAt(0.5), Vector3::Zero());
  const TweenPath single({{1, 2, 3}}, PathType::CatmullRom, 10);
  EXPECT_EQ(single.PointAt(0.5), (Vector3{1, 2, 3}));
  // A repeated point counts once, so the curve does not wiggle back there.
  const TweenPath repeated({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}, PathType::CatmullRom, 0);
  EXPECT_EQ(repeated.points().size(), 2U);
  // Two distinct points leave a straight line of length 2, so a quarter of the way is 0.5, even
  // with 0 as the last constructor argument.
  ExpectNear(repeated.PointAt(0.25), {0.5F, 0, 0}, 1e-4F);
  EXPECT_EQ(repeated.PointAt(1.0), (Vector3{2, 0, 0}));
}

}  // namespace
}  // namespace engine
