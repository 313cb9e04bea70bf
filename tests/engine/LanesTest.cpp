// Four-lane forms must give the scalar forms' bits, not merely close numbers:
// kept placements are compared with fresh ones to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/Lanes.h"
#include "engine/Math.h"

namespace engine {
namespace {

// Compares memory, so zeros of different sign count as different, which == would hide.
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LanesTest, ProductHasTheBitsOfTheScalarProduct) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  // Tiny times tiny underflows to zero, and the sign of that zero is compared too. The last entry
  // shows that the product does not rely on unit length.
  const Quaternion special[] = {
      Quaternion::Identity(),
      {-0.0F, 0.0F, -0.0F, 1},               // signed zeros
      {0, 0.70710677F, 0, -0.70710677F},     // a turn about up
      {1e-7F, 0.38268343F, -2e-8F, 0.9238795F},  // about up to float rounding
      {tiny, -tiny, tiny, 1},
      {3, -4, 0.5F, 2},  // not unit
  };
  const auto check = [&](Quaternion a, Quaternion b) {
    EXPECT_TRUE(SameBits(lanes::Product(a, b), a * b))
        << "(" << a.x << " " << a.y << " " << a.z << " " << a.w << ") * (" << b.x << " " << b.y << " " << b.z << " "
        << b.w << ")";
  };
  // Each pair is taken in both orders, 36 products in all, because quaternion multiplication
  // depends on the order.
  for (const Quaternion& a : special) {
    for (const Quaternion& b : special) check(a, b);
  }
  // Rotations all round, where rounding differs lane by lane.
  for (int k = 0; k < 500; ++k) {
    const auto f = static_cast<float>(k);
    // Here the left factor turns about up alone and the right one is general; the next line swaps
    // the roles.
    check(Quaternion::Euler(0, f * 7.3F, 0), Quaternion::Euler(f * 1.7F - 40, f * 13.1F, f * 0.3F));
    check(Quaternion::Euler(f * 3.1F, f * 11.9F, -f), Quaternion::Euler(0, f * 5.9F + 1, 0));
  }
}

TEST(LanesTest, LookSignIsThePlainChoice) {
  struct Case {
    const char* what;
    Quaternion q;
  };
  // For a unit quaternion the trace of its rotation matrix is 4w² - 1. With w = 0.927 it is about
  // 2.44, with w = 0.48 about -0.08, and with w = -0.5 exactly 0, so the rows fall on both sides
  // of the edge and on it. The ties test which part is picked when two are equally large.
  const Case cases[] = {
      {"w solved for, positive", {0.1F, -0.3F, 0.2F, 0.927F}},
      {"w solved for, negative", {0.1F, 0.3F, -0.2F, -0.927F}},
      {"x largest, negative", {-0.8F, 0.3F, 0.2F, 0.48F}},
      {"y largest, negative", {0.3F, -0.8F, 0.2F, 0.48F}},
      {"z largest, negative", {0.3F, 0.2F, -0.8F, 0.48F}},
      {"z largest, positive", {-0.3F, -0.2F, 0.8F, -0.48F}},
      {"x and y tie", {-0.6F, 0.6F, 0.2F, 0.49F}},
      {"y and z tie", {0.2F, -0.6F, 0.6F, 0.49F}},
      {"a negative zero solved for", {0.0F, -0.0F, -0.0F, 1}},
      {"a half turn about up", {0, -1, 0, -0.0F}},
      {"at the trace's edge", {0.5F, 0.5F, 0.5F, -0.5F}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(lanes::SignLikeLookRotation(c.q), lanes::PlainSignLikeLookRotation(c.q))) << c.what;
  }
  // A sweep over mixed angles, x from -250 to about 253 degrees, adds ordinary rotations to the
  // hand-picked ones.
  for (int k = 0; k < 720; ++k) {
    const auto f = static_cast<float>(k);
    const Quaternion q = Quaternion::Euler(f * 0.7F - 250, f * 1.3F, f * 0.45F);
    EXPECT_TRUE(SameBits(lanes::SignLikeLookRotation(q), lanes::PlainSignLikeLookRotation(q))) << k;
  }
}

}  // namespace
}  // namespace engine
