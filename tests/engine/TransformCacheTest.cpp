// The world placement is kept between reads; every way the inputs can change
// must show at the next read, on the transform and everything below it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// Straight from the local values up the chain, nothing kept.
Matrix4x4 FreshMatrix(const Transform& t) {
  const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() != nullptr ? FreshMatrix(*t.parent()) * local : local;
}

Quaternion FreshRotation(const Transform& t) {
  return t.parent() != nullptr ? (FreshRotation(*t.parent()) * t.localRotation()).Normalized() : t.localRotation();
}

::testing::AssertionResult MatchesFresh(const Transform& t) {
  const Matrix4x4 fresh = FreshMatrix(t);
  const Matrix4x4 kept = t.localToWorldMatrix();
  const Matrix4x4 inverse = t.worldToLocalMatrix();
  const Matrix4x4 freshInverse = fresh.Inverse();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (std::abs(kept.m[r][c] - fresh.m[r][c]) > 1e-4F || std::abs(inverse.m[r][c] - freshInverse.m[r][c]) > 1e-4F) {
        return ::testing::AssertionFailure() << t.gameObject()->name() << ": stale matrix at " << r << "," << c;
      }
    }
  }
  const Vector3 p = t.position();
  const Vector3 fp = fresh.MultiplyPoint(Vector3::Zero());
  if (Distance(p, fp) > 1e-4F) return ::testing::AssertionFailure() << t.gameObject()->name() << ": stale position";
  if (Angle(t.rotation(), FreshRotation(t)) > 0.05F) {
    return ::testing::AssertionFailure() << t.gameObject()->name() << ": stale rotation";
  }
  const Matrix4x4 unrotated = Matrix4x4::TRS({}, Inverse(FreshRotation(t)), Vector3::One()) * fresh;
  const Vector3 scale{unrotated.m[0][0], unrotated.m[1][1], unrotated.m[2][2]};
  if (Distance(t.lossyScale(), scale) > 1e-4F) {
    return ::testing::AssertionFailure() << t.gameObject()->name() << ": stale lossy scale";
  }
  return ::testing::AssertionSuccess();
}

class TransformCacheTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    grand = CreateGameObject("grand");
    parent = CreateGameObject("parent", grand);
    child = CreateGameObject("child", parent);
    other = CreateGameObject("other");
    grand->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalPosition({0, 1, 0});
    parent->transform().SetLocalEulerAngles({0, 30, 0});
    child->transform().SetLocalPosition({2, 0, 0});
    child->transform().SetLocalScale({1, 2, 1});
    other->transform().SetLocalPosition({-4, 0, 5});
    other->transform().SetLocalEulerAngles({10, 0, 45});
    other->transform().SetLocalScale({3, 3, 3});
  }
  GameObject* grand = nullptr;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* other = nullptr;
};

TEST_F(TransformCacheTest, EveryChangeShowsBelowItAtTheNextRead) {
  struct Step {
    std::string what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"parent moves",
       [&] {
         parent->transform().SetLocalPosition({0, 5, -1});
       }},
      {"grandparent turns",
       [&] {
         grand->transform().Rotate({0, 0, 40});
       }},
      {"grandparent world setter",
       [&] {
         grand->transform().SetPosition({7, 7, 7});
       }},
      {"parent local scale",
       [&] {
         parent->transform().SetLocalScale({2, 1, 0.5F});
       }},
      {"child local scale",
       [&] {
         child->transform().SetLocalScale({4, 4, 4});
       }},
      {"child local rotation",
       [&] {
         child->transform().SetLocalEulerAngles({90, 0, 0});
       }},
      {"reparent keeping local values", [&] { child->transform().SetParent(&other->transform(), false); }},
      {"new parent turns",
       [&] {
         other->transform().SetLocalEulerAngles({0, 120, 0});
       }},
      {"reparent keeping the world", [&] { child->transform().SetParent(&parent->transform(), true); }},
      {"to the root", [&] { parent->transform().SetParent(nullptr, false); }},
      {"old grandparent moves, no longer above",
       [&] {
         grand->transform().SetLocalPosition({-9, 0, 0});
       }},
      {"under the grandparent again", [&] { parent->transform().SetParent(&grand->transform(), false); }},
      {"a zero scale",
       [&] {
         grand->transform().SetLocalScale({0, 1, 1});
       }},
      {"scale back",
       [&] {
         grand->transform().SetLocalScale({1, 1, 1});
       }},
  };
  for (const Step& step : steps) {
    // Read first, so what is kept has to be found stale.
    for (GameObject* o : {grand, parent, child, other}) ASSERT_TRUE(MatchesFresh(o->transform())) << "before";
    step.change();
    for (GameObject* o : {grand, parent, child, other}) EXPECT_TRUE(MatchesFresh(o->transform())) << step.what;
  }
}

TEST_F(TransformCacheTest, ChildPositionFollowsEachAncestor) {
  const Vector3 before = child->transform().position();
  grand->transform().SetLocalPosition(grand->transform().localPosition() + Vector3{10, 0, 0});
  EXPECT_LT(Distance(child->transform().position(), before + Vector3{10, 0, 0}), 1e-4F);

  // A half turn of the grandparent about its own origin mirrors x and z of the offset.
  const Vector3 origin = grand->transform().position();
  const Vector3 offset = child->transform().position() - origin;
  grand->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_LT(Distance(child->transform().position(), origin + Vector3{-offset.x, offset.y, -offset.z}), 1e-4F);
}

TEST_F(TransformCacheTest, CopiesAndDestroyedParentsAreNotStale) {
  EXPECT_TRUE(MatchesFresh(child->transform()));
  // The copy gets its local values written directly, after its transform exists.
  GameObject* copy = Instantiate(*parent, other, false);
  ASSERT_NE(copy, nullptr);
  Transform* copiedChild = copy->transform().Find("child");
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_TRUE(MatchesFresh(*copiedChild));
  EXPECT_TRUE(MatchesFresh(copy->transform()));

  // The parent is let go by the destruction, its memory freed and perhaps reused.
  GameObject* below = CreateGameObject("below", other);
  below->transform().SetLocalPosition({1, 1, 1});
  EXPECT_TRUE(MatchesFresh(below->transform()));
  Destroy(copy);
  Frames(1);
  GameObject* fresh = CreateGameObject("fresh");
  fresh->transform().SetLocalPosition({3, 0, 0});
  below->transform().SetParent(&fresh->transform(), false);
  EXPECT_TRUE(MatchesFresh(below->transform()));
}

// The kept rows of a placement are the matrix built fresh, to the bit, for
// rotations all round and scales of either sign.
TEST_F(TransformCacheTest, KeptRowsAreTheFreshMatrix) {
  GameObject* o = CreateGameObject("turning");
  int mismatches = 0;
  for (int k = 0; k < 2000; ++k) {
    const float f = static_cast<float>(k);
    const Quaternion r = Quaternion::Euler(f * 37.1F, f * 11.3F - 500, f * 3.7F + 0.25F);
    const Vector3 s{1 + 0.01F * f, k % 3 == 0 ? -2.5F : 0.75F, 3.0F - 0.002F * f};
    const Vector3 t{f * 0.1F, -f, 2};
    o->transform().SetLocalPosition(t);
    o->transform().SetLocalRotation(r);
    o->transform().SetLocalScale(s);
    const Matrix4x4 fresh = Matrix4x4::TRS(t, o->transform().localRotation(), s);
    const Matrix4x4& kept = o->transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) mismatches += kept.m[i][j] == fresh.m[i][j] ? 0 : 1;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

::testing::AssertionResult SameNumbersAsFresh(const Transform& t) {
  const Matrix4x4 fresh = FreshMatrix(t);
  const Matrix4x4& kept = t.localToWorldMatrix();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (!(kept.m[r][c] == fresh.m[r][c])) return ::testing::AssertionFailure() << "matrix at " << r << "," << c;
    }
  }
  const Quaternion rotation = t.parent() != nullptr ? t.parent()->rotation() * t.localRotation() : t.localRotation();
  if (!(t.rotation() == rotation)) return ::testing::AssertionFailure() << "rotation";
  if (!(t.position() == fresh.MultiplyPoint(Vector3::Zero()))) return ::testing::AssertionFailure() << "position";
  return ::testing::AssertionSuccess();
}

// Parents that only move and children only set off from their parent take
// short ways to their world placement; those must give the numbers the full
// products give, not merely close ones.
TEST_F(TransformCacheTest, ShortWaysGiveTheNumbersOfTheFullProducts) {
  struct Placement {
    const char* what;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
  };
  const Placement parents[] = {
      {"parent at the origin", {}, {}, {1, 1, 1}},
      {"moved parent", {1.3F, -2.7F, 0.1F}, {}, {1, 1, 1}},
      {"turned parent", {1.3F, -2.7F, 0.1F}, {0, 37, 0}, {1, 1, 1}},
      {"scaled parent", {0.5F, 0, 0}, {}, {2, 2, 2}},
  };
  const Placement children[] = {
      {"child set off", {-1.7F, 0.3F, 2.9F}, {}, {1, 1, 1}},
      {"child turned", {-1.7F, 0.3F, 2.9F}, {10, 200, -5}, {1, 1, 1}},
      {"child scaled", {-1.7F, 0.3F, 2.9F}, {}, {1, 3, 1}},
  };
  const auto sameNumbers = SameNumbersAsFresh;
  for (const Placement& p : parents) {
    for (const Placement& c : children) {
      SCOPED_TRACE(std::string(p.what) + ", " + c.what);
      GameObject* top = CreateGameObject("top");
      top->transform().SetLocalPosition(p.position);
      top->transform().SetLocalEulerAngles(p.euler);
      top->transform().SetLocalScale(p.scale);
      GameObject* mover = CreateGameObject("mover", top);
      GameObject* below = CreateGameObject("below", mover);
      below->transform().SetLocalPosition(c.position);
      below->transform().SetLocalEulerAngles(c.euler);
      below->transform().SetLocalScale(c.scale);
      // Placed in the world, as a follower places its object, a few times over.
      for (int k = 0; k < 3; ++k) {
        const Vector3 world{0.37F * static_cast<float>(k) - 4.1F, 0.9F, 7.3F - static_cast<float>(k)};
        const Quaternion look = Quaternion::Euler(3.0F * static_cast<float>(k), 100.0F + 71.0F * static_cast<float>(k), 0);
        const Matrix4x4& back = top->transform().worldToLocalMatrix();
        const Quaternion turn = Inverse(top->transform().rotation());
        const std::uint64_t moverBefore = mover->transform().worldVersion();
        const std::uint64_t belowBefore = below->transform().worldVersion();
        mover->transform().SetPositionAndRotation(world, look);
        EXPECT_NE(mover->transform().worldVersion(), moverBefore);
        EXPECT_NE(below->transform().worldVersion(), belowBefore);
        EXPECT_EQ(mover->transform().localPosition(), back.MultiplyPoint(world));
        EXPECT_EQ(mover->transform().localRotation(), (turn * look).Normalized());
        EXPECT_TRUE(sameNumbers(below->transform()));
        EXPECT_TRUE(sameNumbers(mover->transform()));
      }
      // The parent moves after the placements: the placed object's world placement is made from
      // its local values again.
      top->transform().SetLocalPosition(p.position + Vector3{0.5F, 0, -0.25F});
      EXPECT_TRUE(sameNumbers(mover->transform()));
      EXPECT_TRUE(sameNumbers(below->transform()));
      // The child leaves the short way once it gets a turn of its own, and comes back to it.
      below->transform().SetLocalEulerAngles({0, 90, 0});
      EXPECT_TRUE(sameNumbers(below->transform()));
      below->transform().SetLocalRotation(Quaternion::Identity());
      below->transform().SetLocalScale({1, 1, 1});
      EXPECT_TRUE(sameNumbers(below->transform()));
      // The parent starts to turn: its children leave the short way under it.
      top->transform().Rotate({0, 15, 0});
      EXPECT_TRUE(sameNumbers(mover->transform()));
      EXPECT_TRUE(sameNumbers(below->transform()));
      Destroy(top);
      Frames(1);
    }
  }
}

// A placed follower places at once its children read since, when they are
// merely set off and hold nothing; the others, and all below, are marked.
TEST_F(TransformCacheTest, ChildrenReadSincePlacedFollowTheirParent) {
  GameObject* top = CreateGameObject("top");
  top->transform().SetLocalPosition({2, 0, -1});
  GameObject* mover = CreateGameObject("mover", top);
  GameObject* leaf = CreateGameObject("leaf", mover);
  leaf->transform().SetLocalPosition({-1.7F, 0.25F, 0});
  GameObject* holder = CreateGameObject("holder", mover);
  holder->transform().SetLocalPosition({0, 1, 0});
  GameObject* held = CreateGameObject("held", holder);
  held->transform().SetLocalPosition({0.5F, 0, 0});
  GameObject* turned = CreateGameObject("turned", mover);
  turned->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* unread = CreateGameObject("unread", mover);
  unread->transform().SetLocalPosition({3, 0, 0});
  GameObject* const read[] = {leaf, holder, held, turned};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    std::uint64_t before[4];
    for (int i = 0; i < 4; ++i) before[i] = read[i]->transform().worldVersion();
    mover->transform().SetPositionAndRotation({0.3F * static_cast<float>(k), 1, 5},
                                              Quaternion::Euler(0, 40.0F * static_cast<float>(k) + 7, 2));
    for (int i = 0; i < 4; ++i) {
      EXPECT_NE(read[i]->transform().worldVersion(), before[i]) << read[i]->name();
      EXPECT_TRUE(SameNumbersAsFresh(read[i]->transform())) << read[i]->name();
    }
    if (k == 1) {
      // New local values of a child placed at once show at its next read.
      leaf->transform().SetLocalPosition({-2, 0, 0.5F});
      EXPECT_TRUE(SameNumbersAsFresh(leaf->transform()));
    }
  }
  EXPECT_TRUE(SameNumbersAsFresh(unread->transform()));
}

// Square axes let a reader skip its own squareness and mirror tests, so the
// mark must never be on where those tests would fail, and must follow every
// change of the scale or of what is above.
::testing::AssertionResult SquareAndUnmirrored(const Transform& t) {
  const Matrix4x4& m = t.localToWorldMatrix();
  const Vector3 x = m.GetColumn(0), y = m.GetColumn(1), z = m.GetColumn(2);
  const float sx = x.Magnitude(), sy = y.Magnitude(), sz = z.Magnitude();
  // Far tighter than the cosine of 1e-4 physics takes as square.
  constexpr float kSquare = 1e-5F;
  if (std::abs(Dot(x, y)) > kSquare * sx * sy || std::abs(Dot(y, z)) > kSquare * sy * sz ||
      std::abs(Dot(x, z)) > kSquare * sx * sz) {
    return ::testing::AssertionFailure() << t.gameObject()->name() << ": axes not square";
  }
  if (!(Dot(x, Cross(y, z)) > 0)) return ::testing::AssertionFailure() << t.gameObject()->name() << ": mirrored";
  return ::testing::AssertionSuccess();
}

TEST_F(TransformCacheTest, SquareAxesAreMarkedOnlyWhereTheyHold) {
  struct Case {
    const char* what;
    Vector3 topEuler;
    Vector3 topScale;
    Vector3 childEuler;
    Vector3 childScale;
    bool childSquare;
  };
  const Case cases[] = {
      {"all plain", {}, {1, 1, 1}, {}, {1, 1, 1}, true},
      {"uneven scales under a mover", {}, {1, 1, 1}, {20, 75, -3}, {0.5F, 3, 7}, true},
      {"set off under a turned, unevenly scaled parent", {0, 40, 10}, {1, 2, 3}, {}, {1, 1, 1}, true},
      {"turned under a turned parent", {0, 40, 0}, {1, 1, 1}, {0, 30, 0}, {1, 1, 1}, false},
      {"turned under an unevenly scaled parent (skewed)", {}, {1, 2, 1}, {0, 30, 0}, {1, 1, 1}, false},
      {"mirrored child", {}, {1, 1, 1}, {0, 30, 0}, {-1, 1, 1}, false},
      {"mirrored parent, child set off", {}, {1, -1, 1}, {}, {1, 1, 1}, false},
      {"flat child", {}, {1, 1, 1}, {}, {1, 0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* top = CreateGameObject("top");
    top->transform().SetLocalPosition({1, 2, 3});
    top->transform().SetLocalEulerAngles(c.topEuler);
    top->transform().SetLocalScale(c.topScale);
    GameObject* below = CreateGameObject("below", top);
    below->transform().SetLocalPosition({-1.7F, 0.3F, 2.9F});
    below->transform().SetLocalEulerAngles(c.childEuler);
    below->transform().SetLocalScale(c.childScale);
    const bool topSquare = c.topScale.x > 0 && c.topScale.y > 0 && c.topScale.z > 0;
    EXPECT_EQ(top->transform().worldAxesSquare(), topSquare);
    EXPECT_EQ(below->transform().worldAxesSquare(), c.childSquare);
    if (c.childSquare) {
      EXPECT_TRUE(SquareAndUnmirrored(below->transform()));
    }
    Destroy(top);
    Frames(1);
  }
}

TEST_F(TransformCacheTest, SquareAxesFollowChangesAboveAndOfTheScale) {
  GameObject* top = CreateGameObject("top");
  GameObject* mover = CreateGameObject("mover", top);
  GameObject* below = CreateGameObject("below", mover);
  below->transform().SetLocalPosition({-1.7F, 0, 0});
  const auto place = [&](float degrees) {
    mover->transform().SetPositionAndRotation({3, 0, 1}, Quaternion::Euler(0, degrees, 0));
  };
  place(10);
  EXPECT_TRUE(mover->transform().worldAxesSquare());
  EXPECT_TRUE(below->transform().worldAxesSquare());
  // A mirror given between two placements: the next placement must see it.
  mover->transform().SetLocalScale({-1, 1, 1});
  place(20);
  EXPECT_FALSE(mover->transform().worldAxesSquare());
  EXPECT_FALSE(below->transform().worldAxesSquare());
  mover->transform().SetLocalScale({2, 1, 1});
  place(30);
  EXPECT_TRUE(mover->transform().worldAxesSquare());
  EXPECT_TRUE(below->transform().worldAxesSquare());
  // Above it a parent starts to turn: the product with it is not looked into.
  top->transform().SetLocalEulerAngles({0, 45, 0});
  EXPECT_FALSE(mover->transform().worldAxesSquare());
  EXPECT_FALSE(below->transform().worldAxesSquare());
  top->transform().SetLocalRotation(Quaternion::Identity());
  EXPECT_TRUE(mover->transform().worldAxesSquare());
  EXPECT_TRUE(below->transform().worldAxesSquare());
  // The child gets a mirror of its own, and a copy keeps it.
  below->transform().SetLocalScale({1, 1, -1});
  EXPECT_FALSE(below->transform().worldAxesSquare());
  GameObject* copy = Instantiate(*below, top, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->transform().worldAxesSquare());
  below->transform().SetLocalScale({1, 1, 1});
  EXPECT_TRUE(below->transform().worldAxesSquare());
}

// Rotations all round and positive scales far apart, placed by a follower's
// setter and set off below it: marked square, and square they are.
TEST_F(TransformCacheTest, MarkedSquareAxesAreSquareForAnyTurnAndScale) {
  GameObject* mover = CreateGameObject("mover");
  GameObject* below = CreateGameObject("below", mover);
  below->transform().SetLocalPosition({0.5F, -2, 1});
  int failures = 0;
  for (int k = 0; k < 2000; ++k) {
    const float f = static_cast<float>(k);
    const float spread = std::pow(10.0F, static_cast<float>(k % 11) - 5);  // 1e-5 .. 1e5
    mover->transform().SetLocalScale({spread, 1 + 0.01F * f, 1 / spread});
    mover->transform().SetPositionAndRotation({f, 0, -f},
                                              Quaternion::Euler(f * 37.1F, f * 11.3F - 500, f * 3.7F + 0.25F));
    for (const Transform* t : {&mover->transform(), &below->transform()}) {
      if (!t->worldAxesSquare() || !SquareAndUnmirrored(*t)) ++failures;
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace engine
