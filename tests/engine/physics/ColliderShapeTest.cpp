#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidMotion.h"
#include "engine/physics/SphereCollider.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class ColliderShapeTest : public pinloop::test::PinloopTest {};

TEST_F(ColliderShapeTest, ASphereMeetsABoxAsTheBoxIsTurned) {
  struct Case {
    float boxTurn;  // degrees about the vertical axis
    Vector3 sphere;
    bool meets;
  };
  // A unit box; turned 45 degrees its corners reach sqrt(1/2) along x and z.
  const Case cases[] = {
      {0, {0.6F, 0, 0}, false},     {45, {0.6F, 0, 0}, true},        // only the turned corner reaches
      {0, {0.45F, 0, 0.45F}, true}, {45, {0.45F, 0, 0.45F}, false},  // only the upright corner covers it
      {45, {0.74F, 0, 0}, true},    {45, {0.76F, 0, 0}, false},      // just short of and just past the corner
      {45, {0, 0.54F, 0}, true},    {45, {0, 0.56F, 0}, false},      // the top face does not turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.boxTurn << " deg, sphere at " << c.sphere.x << "," << c.sphere.y << ","
                                      << c.sphere.z);
    ResetAll();
    GameObject* box = CreateGameObject("box");
    box->transform().SetRotation(Quaternion::Euler(0, c.boxTurn, 0));
    auto* boxCollider = box->AddComponent<BoxCollider>();
    GameObject* ball = CreateGameObject("ball");
    ball->transform().SetPosition(c.sphere);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.05F);
    Frames(1);
    EXPECT_EQ(Physics::InContact(*boxCollider, *sphere), c.meets);
  }
}

TEST_F(ColliderShapeTest, BoxesMeetByTheirTurnedFaces) {
  struct Case {
    float turn;
    Vector3 small;
    bool meets;
  };
  // A unit box against a box of 0.2; turned 45 degrees the big one is a diamond |x| + |z| <= sqrt(1/2).
  const Case cases[] = {
      {45, {0.75F, 0, 0}, true},     // the small box's near face at 0.65 is inside the diamond
      {45, {0.85F, 0, 0}, false},    // its near face at 0.75 is past the tip
      {45, {0.5F, 0, 0.5F}, false},  // beyond the diamond's edge, though it meets the upright box
      {0, {0.5F, 0, 0.5F}, true},   {30, {0, 0, 0}, true},  // one inside the other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.turn << " deg, small box at " << c.small.x << "," << c.small.z);
    ResetAll();
    GameObject* big = CreateGameObject("big");
    big->transform().SetRotation(Quaternion::Euler(0, c.turn, 0));
    auto* bigCollider = big->AddComponent<BoxCollider>();
    GameObject* small = CreateGameObject("small");
    small->transform().SetPosition(c.small);
    auto* smallCollider = small->AddComponent<BoxCollider>();
    smallCollider->SetSize({0.2F, 0.2F, 0.2F});
    Frames(1);
    EXPECT_EQ(Physics::InContact(*bigCollider, *smallCollider), c.meets);
  }
}

TEST_F(ColliderShapeTest, PlacementFollowsTheObjectsScaleRotationAndCentre) {
  GameObject* parent = CreateGameObject("parent");
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* box = CreateGameObject("box", parent);
  box->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  auto* collider = box->AddComponent<BoxCollider>();
  collider->SetCenter({1, 0, 0});  // two units along the box's right, which faces world back
  collider->SetSize({0.5F, 0.5F, 0.5F});
  const WorldShape shape = collider->WorldShapeNow();
  EXPECT_NEAR(shape.center.x, 0, 1e-5F);
  EXPECT_NEAR(shape.center.z, -2, 1e-5F);
  EXPECT_NEAR(shape.halfExtents.x, 0.5F, 1e-5F);

  auto* sphere = CreateGameObject("ball", parent)->AddComponent<SphereCollider>();
  sphere->gameObject()->transform().SetLocalScale({1, 3, 0.5F});
  sphere->SetRadius(0.25F);
  EXPECT_NEAR(sphere->WorldShapeNow().radius, 0.25F * 6, 1e-5F);  // the largest axis of the whole scale
}

TEST(RigidMotionTest, ATurnIsSweptAlongItsArc) {
  struct Case {
    const char* name;
    Pose from;
    Pose to;
    Vector3 halfway;
    float length;  // of the path of the object's origin
  };
  constexpr float kR = 3;
  const Quaternion quarter = Quaternion::Euler(0, 90, 0);
  const Quaternion eighth = Quaternion::Euler(0, 45, 0);
  const float quarterArc = kR * 3.14159265F / 2;
  const Case cases[] = {
      {"slide", {{0, 0, 0}, {}, Vector3::One()}, {{4, 0, 3}, {}, Vector3::One()}, {2, 0, 1.5F}, 5},
      // Carried a quarter turn round the vertical axis through the origin: the halfway point is on the circle.
      {"carried round",
       {{0, 0, kR}, {}, Vector3::One()},
       {quarter * Vector3{0, 0, kR}, quarter, Vector3::One()},
       eighth * Vector3{0, 0, kR},
       quarterArc},
      // The same round an axis off the origin.
      {"round a far axis",
       {{10, 0, 10 + kR}, {}, Vector3::One()},
       {Vector3{10, 0, 10} + quarter * Vector3{0, 0, kR}, quarter, Vector3::One()},
       Vector3{10, 0, 10} + eighth * Vector3{0, 0, kR},
       quarterArc},
      // Turning while rising: a helix.
      {"helix",
       {{0, 0, kR}, {}, Vector3::One()},
       {quarter * Vector3{0, 2, kR}, quarter, Vector3::One()},
       eighth * Vector3{0, 1, kR},
       std::sqrt(quarterArc * quarterArc + 4)},
      {"spin in place", {{1, 2, 3}, {}, Vector3::One()}, {{1, 2, 3}, quarter, Vector3::One()}, {1, 2, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RigidMotion motion(c.from, c.to);
    EXPECT_EQ(motion.At(0), c.from);
    EXPECT_EQ(motion.At(1), c.to);
    const Pose mid = motion.At(0.5F);
    EXPECT_NEAR(mid.position.x, c.halfway.x, 1e-4F);
    EXPECT_NEAR(mid.position.y, c.halfway.y, 1e-4F);
    EXPECT_NEAR(mid.position.z, c.halfway.z, 1e-4F);
    EXPECT_NEAR(motion.PathLength(c.from.position), c.length, 1e-3F);
  }
}

TEST(RigidMotionTest, TheBoundFromThePosesCoversTheMotion) {
  // Turns from none through too small to place up to the bound's limit, near the origin and far from it.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1, 1);
  const float turns[] = {0, 1e-6F, 5e-5F, 2e-4F, 0.01F, 0.3F, 1, 2};  // radians
  const float reaches[] = {0.5F, 10, 1000};
  for (const float turn : turns) {
    for (const float reach : reaches) {
      for (int k = 0; k < 50; ++k) {
        SCOPED_TRACE(::testing::Message() << "turn " << turn << ", reach " << reach << ", case " << k);
        const Vector3 axis = Vector3{unit(random), unit(random), unit(random)}.Normalized();
        const Vector3 spin = Vector3{unit(random), unit(random), unit(random)} * 180.0F;
        const Pose from{Vector3{unit(random), unit(random), unit(random)} * reach, Quaternion::Euler(spin),
                        Vector3::One()};
        Pose to = from;
        to.rotation = (Quaternion::AngleAxis(turn * kRad2Deg, axis) * from.rotation).Normalized();
        to.position = from.position + Vector3{unit(random), unit(random), unit(random)} * (0.1F * reach);
        // A point carried by the object, off its origin, and its origin itself.
        const Vector3 off = Vector3{unit(random), unit(random), unit(random)} * 0.5F;
        for (const Vector3 local : {off, Vector3{}}) {
          const Vector3 start = local == Vector3{} ? from.position : from.position + from.rotation * local;
          const Vector3 end = local == Vector3{} ? to.position : to.position + to.rotation * local;
          const RigidMotion motion(from, to);
          const MotionBound bound = BoundMotion(from, to, start, end);
          EXPECT_GE(bound.angle, motion.angle());
          EXPECT_GE(bound.path, motion.PathLength(start));
        }
      }
    }
  }
}

TEST(RigidMotionTest, TheTurnBetweenTwoRotationsIsTheirProductToTheBit) {
  // Unnormalised, negative, zero and tiny parts too: the bound and the motion
  // read the turn made lane by lane as the product would make it.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> part(-2, 2);
  const auto bits = [](Quaternion q) {
    return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                                        std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
  };
  std::vector<Quaternion> rotations = {{0, 0, 0, 1}, {0, 0, 0, -1}, {-0.0F, 0, 0, 0}, {1e-30F, -3e-20F, 7e-38F, 1}};
  for (int k = 0; k < 200; ++k) rotations.push_back({part(random), part(random), part(random), part(random)});
  for (const Quaternion& from : rotations) {
    for (const Quaternion& to : {rotations[7], rotations[1], rotations[3], rotations[100]}) {
      EXPECT_EQ(bits(TurnFromTo(from, to)), bits(to * Inverse(from)));
      EXPECT_EQ(bits(TurnFromTo(to, from)), bits(from * Inverse(to)));
    }
  }
}

}  // namespace
}  // namespace engine
