// A still box's kept frame lets pairs go only when the box could not be met:
// its world box holds every corner, and a sphere it calls clear never overlaps it.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/physics/BoxFrame.h"
#include "engine/physics/Overlap.h"

namespace engine {
namespace {

TEST(BoxFrameTest, NeverLetsGoOfWhatTheOverlapTestWouldMeet) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> angle(-180, 180);
  std::uniform_real_distribution<float> half(0.05F, 2);
  std::uniform_real_distribution<float> place(-4, 4);
  BoxFrame frame;
  for (int k = 1; k <= 200; ++k) {
    WorldShape box;
    box.kind = WorldShape::Kind::Box;
    box.center = {place(random), place(random), place(random)};
    box.rotation = Quaternion::Euler(angle(random), angle(random), angle(random));
    box.halfExtents = {half(random), half(random), half(random)};
    box.radius = box.halfExtents.Magnitude();
    frame.Take(box, static_cast<std::uint64_t>(k));
    const Vector3 extent = frame.extent();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 h = box.halfExtents;
      const Vector3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
      const Vector3 d = box.rotation * local;
      EXPECT_LE(std::abs(d.x), extent.x);
      EXPECT_LE(std::abs(d.y), extent.y);
      EXPECT_LE(std::abs(d.z), extent.z);
    }
    for (int s = 0; s < 50; ++s) {
      WorldShape ball;
      ball.center = box.center + Vector3{place(random), place(random), place(random)} * 0.8F;
      ball.radius = half(random);
      if (Overlaps(ball, box)) {
        EXPECT_FALSE(frame.Clear(ball.center, ball.radius)) << "box " << k << " ball " << s;
      }
    }
  }
}

TEST(BoxFrameTest, ANewShapeNameTakesTheNewBox) {
  WorldShape box;
  box.kind = WorldShape::Kind::Box;
  box.halfExtents = {3, 0.1F, 0.1F};
  BoxFrame frame;
  frame.Take(box, 1);
  EXPECT_FALSE(frame.Clear({2.5F, 0, 0}, 0.2F));
  // The same box turned a quarter about the vertical: its arm now lies along z.
  box.rotation = Quaternion::Euler(0, 90, 0);
  frame.Take(box, 1);  // same name: the frame made before is kept
  EXPECT_FALSE(frame.Clear({2.5F, 0, 0}, 0.2F));
  frame.Take(box, 2);
  EXPECT_TRUE(frame.Clear({2.5F, 0, 0}, 0.2F));
  EXPECT_FALSE(frame.Clear({0, 0, 2.5F}, 0.2F));
}

TEST(BoxFrameTest, APointInTheFrameIsItsThreeDotsToTheBit) {
  // The reach tests read points in the frame the way the dots with the box's axes give them.
  std::mt19937 random(9);
  std::uniform_real_distribution<float> angle(-180, 180);
  std::uniform_real_distribution<float> place(-50, 50);
  const auto bits = [](Vector3 v) {
    return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                                        std::bit_cast<std::uint32_t>(v.z)};
  };
  BoxFrame frame;
  for (int k = 1; k <= 100; ++k) {
    WorldShape box;
    box.kind = WorldShape::Kind::Box;
    box.center = {place(random), place(random), place(random)};
    box.rotation = Quaternion::Euler(angle(random), angle(random), angle(random));
    box.halfExtents = {1, 1, 1};
    frame.Take(box, static_cast<std::uint64_t>(k));
    const Vector3 axes[3] = {box.rotation * Vector3::Right(), box.rotation * Vector3::Up(),
                             box.rotation * Vector3::Forward()};
    for (int s = 0; s < 20; ++s) {
      const Vector3 point{place(random), place(random), place(random)};
      const Vector3 d = point - box.center;
      EXPECT_EQ(bits(frame.Local(point)), bits({Dot(d, axes[0]), Dot(d, axes[1]), Dot(d, axes[2])}));
    }
  }
}

}  // namespace
}  // namespace engine
