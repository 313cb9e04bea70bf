/*
 * Checks the rotation, matrix and hierarchy math against placements worked out by hand. The
 * quaternion and matrix tests call value functions directly, while the fixture tests build small
 * parent and child trees, write local or world values and read back the other side. Results are
 * compared within a tolerance through Near and SameRotation, because float rounding makes exact
 * equality too strict for most of them. Several transform tests change one object step by step, so
 * their later expectations depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4F;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps = kEps) {
  // The tolerance applies to each component, not to the distance. A NaN component makes its
  // comparison false, so it ends in the failure branch.
  if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
  // Compares the turn itself rather than x, y, z angles, since different angle triples can
  // describe one rotation. The limit is 0.05 degrees, and a NaN angle fails too.
  const float angle = Angle(a, b);
  if (angle < 0.05F) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

TEST(QuaternionTest, AxesFollowTheLeftHandedYUpFrame) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  // Each row turns one input vector, which pins both the axis and the sign. A Y turn of 90 takes
  // forward to right and right to backward, so 180 about Y negates x and z and leaves y alone: {1,
  // 2, 3} becomes {-1, 2, -3}.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, 90, 0}, Vector3::Right(), {0, 0, -1}},
      {{90, 0, 0}, Vector3::Forward(), {0, -1, 0}},
      {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
      {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right()));
  // A zero axis has no direction to turn about, so the result must be the identity whatever the
  // angle.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Quaternion combined = Quaternion::Euler(30, 40, 50);
  // The rightmost factor acts on a vector first, so this product turns about Z, then X, then Y.
  // Swapping factors gives a different rotation.
  const Quaternion stepwise = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
  EXPECT_TRUE(SameRotation(combined, stepwise));
  const Vector3 v{0.3F, -1.2F, 2.0F};
  const Vector3 byHand = Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * v));
  EXPECT_TRUE(Near(combined * v, byHand));
}

TEST(QuaternionTest, EulerRoundTrip) {
  struct Case {
    Vector3 in;
    Vector3 out;  // the canonical angles EulerAngles gives back
  };
  // Angles come back wrapped into the 0 to 360 range, so -30 becomes 330 and 370 becomes 10. An X
  // of 100 is past vertical and folds to 180 - 100 = 80, with Y and Z each turned by 180 to make
  // up for it.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 45, 0}, {330, 45, 0}},
      {{80, 170, -30}, {80, 170, 330}},
      {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{100, 0, 0}, {80, 180, 180}},
      {{45, 135, 225}, {45, 135, 225}},
  };
  for (const Case& c : cases) {
    const Vector3 back = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_TRUE(Near(back, c.out, 0.02F)) << c.in.x << "," << c.in.y << "," << c.in.z;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(c.in)));
  }
  // Straight up or down the Y and Z turns share an axis; the rotation still comes back.
  for (const Vector3 gimbal : {Vector3{90, 30, 40}, Vector3{-90, 10, 20}, Vector3{270, 0, 15}}) {
    // No angles are expected here, because many Y and Z pairs give the same turn when X is
    // vertical. Only the rebuilt rotation and the absence of NaN can be checked.
    const Vector3 back = Quaternion::Euler(gimbal).EulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(gimbal))) << gimbal.x;
    EXPECT_FALSE(std::isnan(back.x) || std::isnan(back.y) || std::isnan(back.z));
  }
}

TEST(QuaternionTest, InverseLookRotationAndSlerp) {
  const Quaternion q = Quaternion::Euler(20, 50, 70);
  EXPECT_TRUE(SameRotation(q * Inverse(q), Quaternion::Identity()));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
  // The last two directions lie on or almost on the Y axis, where an up vector along Y gives
  // little or no sideways direction to build from. {1, 1, 1} is not unit length, hence the
  // normalized expectation.
  for (const Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}, Vector3{0, -1, 0.001F}}) {
    EXPECT_TRUE(Near(Quaternion::LookRotation(dir) * Vector3::Forward(), dir.Normalized(), 1e-3F));
  }
  EXPECT_TRUE(Near(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}, 0.02F));
  // Halfway from no turn to 90 degrees about Y is 45 degrees about Y.
  const Quaternion half = Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5F);
  EXPECT_TRUE(SameRotation(half, Quaternion::Euler(0, 45, 0)));
  EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0F, 0.01F);
}

TEST(MatrixTest, InverseUndoesAndASingularMatrixGivesZeros) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  const Vector3 p{5, -6, 7};
  EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3F));
  // A Y scale of 0 flattens every point onto one plane, so the height is lost and no inverse
  // exists. The all-zero matrix then sends p to the origin instead of producing infinities or NaN.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {1, 0, 1});
  EXPECT_TRUE(Near(flat.Inverse().MultiplyPoint(p), Vector3::Zero()));
}

// Adds nothing to the base fixture; it only gives these tests their own suite name.
class TransformTest : public pinloop::test::PinloopTest {};

TEST_F(TransformTest, ChildOfARotatedScaledParent) {
  GameObject* parent = CreateGameObject("parent");
  Transform& p = parent->transform();
  p.SetLocalPosition({1, 2, 3});
  p.SetLocalEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  GameObject* child = CreateGameObject("child", parent);
  Transform& c = child->transform();
  c.SetLocalPosition({1, 0, 0});
  c.SetLocalEulerAngles({0, 0, 90});
  c.SetLocalScale({0.5F, 1, 3});

  // The parent scales {1, 0, 0} to {2, 0, 0}, its Y turn of 90 makes that {0, 0, -2}, and adding
  // {1, 2, 3} gives {1, 2, 1}. Any other order of scale, turn and offset would land elsewhere.
  EXPECT_TRUE(Near(c.position(), {1, 2, 1}));
  EXPECT_TRUE(SameRotation(c.rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90)));
  EXPECT_TRUE(Near(c.lossyScale(), {1, 2, 6}));
  // The child's own Z turn leaves its forward axis in place, so only the parent's Y turn shows.
  EXPECT_TRUE(Near(c.forward(), Vector3::Right()));
  EXPECT_TRUE(Near(c.TransformPoint({0, 0, 0}), c.position()));
  EXPECT_TRUE(Near(c.InverseTransformPoint(c.TransformPoint({3, -1, 2})), {3, -1, 2}, 1e-3F));

  // A grandchild under a non-uniformly scaled parent.
  GameObject* grand = CreateGameObject("grand", child);
  grand->transform().SetLocalPosition({0, 1, 0});
  // child's Y axis: parent scale 2, child scale 1 along its Y, child rotated Z 90 then parent Y 90.
  const Vector3 childY = Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(0, 0, 90) * Vector3::Up());
  // The Z turn takes up to -X and the Y turn takes that to +Z, so the grandchild ends at {1, 2, 1}
  // + {0, 0, 2} = {1, 2, 3}.
  EXPECT_TRUE(Near(grand->transform().position(), c.position() + childY * 2.0F));
}

TEST_F(TransformTest, WorldSettersWriteTheLocalValues) {
  GameObject* parent = CreateGameObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = CreateGameObject("child", parent);
  Transform& c = child->transform();
  c.SetPosition({10, 0, 4});
  EXPECT_TRUE(Near(c.position(), {10, 0, 4}));
  // The world offset from the parent is {0, 0, 4}. Undoing the Y turn gives {-4, 0, 0}, and
  // dividing by the scale of 2 gives {-2, 0, 0}.
  EXPECT_TRUE(Near(c.localPosition(), {-2, 0, 0}));
  c.SetRotation(Quaternion::Identity());
  EXPECT_TRUE(SameRotation(c.rotation(), Quaternion::Identity()));
  // To face the world's way under a parent turned by 90, the child needs a local turn of -90, read
  // back as 270.
  EXPECT_TRUE(Near(c.localEulerAngles(), {0, 270, 0}, 0.02F));
  c.SetEulerAngles({0, 45, 0});
  EXPECT_TRUE(Near(c.eulerAngles(), {0, 45, 0}, 0.02F));

  // A world move is not multiplied by the parent's scale of 2: x goes from 10 to 11.
  c.Translate({1, 0, 0}, Space::World);
  EXPECT_TRUE(Near(c.position(), {11, 0, 4}));
  c.SetRotation(Quaternion::Euler(0, 90, 0));
  c.Translate({0, 0, 1});  // along its own forward, which is world right
  EXPECT_TRUE(Near(c.position(), {12, 0, 4}));
  c.Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(c.eulerAngles(), {0, 180, 0}, 0.02F));
  // The child stands at {12, 0, 4} after the moves above, so the target lies straight along +Z,
  // even though the parent is still turned.
  c.LookAt({12, 0, 10});
  EXPECT_TRUE(Near(c.forward(), Vector3::Forward()));
}

TEST_F(TransformTest, PositionAndRotationTogetherAreBothSetters) {
  GameObject* parent = CreateGameObject("parent");
  parent->transform().SetLocalPosition({3, -1, 2});
  parent->transform().SetLocalEulerAngles({20, 70, -10});
  parent->transform().SetLocalScale({2, 0.5F, 1});
  const Vector3 position{1, 2, 3};
  const Quaternion rotation = Quaternion::Euler(5, 100, 15);
  // The cast gives both list entries the same type, which the braced list needs. The null entry
  // covers a root object, the other a turned and unevenly scaled parent.
  for (GameObject* p : {static_cast<GameObject*>(nullptr), parent}) {
    Transform& both = CreateGameObject("both", p)->transform();
    Transform& each = CreateGameObject("each", p)->transform();
    both.SetPositionAndRotation(position, rotation);
    each.SetPosition(position);
    each.SetRotation(rotation);
    EXPECT_EQ(both.localPosition(), each.localPosition());
    EXPECT_EQ(both.localRotation(), each.localRotation());
    // Compares with the requested position as well, since the two objects could agree and both be
    // wrong.
    EXPECT_TRUE(Near(both.position(), position));
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  GameObject* parent = CreateGameObject("parent");
  parent->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  GameObject* kept = CreateGameObject("kept");
  kept->transform().SetLocalPosition({5, 0, 0});
  kept->transform().SetLocalEulerAngles({0, 30, 0});
  ASSERT_TRUE(kept->transform().SetParent(&parent->transform()));
  EXPECT_TRUE(Near(kept->transform().position(), {5, 0, 0}));
  EXPECT_TRUE(SameRotation(kept->transform().rotation(), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(Near(kept->transform().lossyScale(), Vector3::One()));
  EXPECT_TRUE(Near(kept->transform().localScale(), {0.5F, 0.5F, 0.5F}));
  // World placement is kept, so the offset {4, 0, 0} is turned back to {0, 0, 4} and halved by the
  // parent's scale to {0, 0, 2}.
  EXPECT_TRUE(Near(kept->transform().localPosition(), {0, 0, 2}));

  ASSERT_TRUE(kept->transform().SetParent(nullptr));
  EXPECT_TRUE(Near(kept->transform().localPosition(), {5, 0, 0}));
  EXPECT_TRUE(Near(kept->transform().localScale(), Vector3::One()));

  GameObject* moved = CreateGameObject("moved");
  moved->transform().SetLocalPosition({5, 0, 0});
  ASSERT_TRUE(moved->transform().SetParent(&parent->transform(), false));
  EXPECT_TRUE(Near(moved->transform().localPosition(), {5, 0, 0}));
  // With false the local {5, 0, 0} stays and the world position changes: scaled to {10, 0, 0},
  // turned to {0, 0, -10}, then moved by {1, 0, 0}.
  EXPECT_TRUE(Near(moved->transform().position(), {1, 0, -10}));

  // The scene-object form keeps the local values, as it always did.
  GameObject* plain = CreateGameObject("plain");
  plain->transform().SetLocalPosition({0, 1, 0});
  ASSERT_TRUE(plain->SetParent(parent));
  EXPECT_TRUE(Near(plain->transform().localPosition(), {0, 1, 0}));

  // Under a zero-scale parent the kept scale falls back to the local value.
  GameObject* flat = CreateGameObject("flat");
  flat->transform().SetLocalScale({1, 0, 1});
  GameObject* thing = CreateGameObject("thing");
  thing->transform().SetLocalScale({3, 3, 3});
  ASSERT_TRUE(thing->transform().SetParent(&flat->transform()));
  EXPECT_TRUE(Near(thing->transform().localScale(), {3, 3, 3}));
  // Y is the flattened axis, where dividing a zero offset by the zero scale would give NaN.
  EXPECT_FALSE(std::isnan(thing->transform().localPosition().y));
}

// OnEnable sees the final world placement when reparenting turns it on.
class PositionOnEnable : public Component {
 public:
  Vector3 seen;

 protected:
  void OnEnable() override { seen = transform().position(); }
};

TEST_F(TransformTest, ReparentingPlacesBeforeEnableCallbacks) {
  GameObject* hidden = CreateGameObject("hidden");
  // The parent is switched off before the probe is added, so that the later reparenting is what
  // enables it.
  hidden->SetActive(false);
  GameObject* o = CreateGameObject("o", hidden);
  auto* probe = o->AddComponent<PositionOnEnable>();
  GameObject* shown = CreateGameObject("shown");
  shown->transform().SetLocalPosition({0, 0, 7});
  o->transform().SetLocalPosition({1, 0, 0});
  ASSERT_TRUE(o->transform().SetParent(&shown->transform(), true));
  // If the callback ran before the local position was rewritten, it would see {1, 0, 7}: the old
  // local value under the new parent.
  EXPECT_TRUE(Near(probe->seen, {1, 0, 0}));
  EXPECT_TRUE(Near(o->transform().localPosition(), {1, 0, -7}));
}

}  // namespace
}  // namespace engine
