// Reparenting that keeps the world placement must give, to the bit, the local
// values that reading the world placement and setting it again under the new
// parent gives: pooled objects go back and forth this way, and their local
// values are what later placements build on.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// Local values, relative to whatever parent the object has when they are applied.
struct Placement {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Compares bit patterns, since == would call 0.0 and -0.0 equal and would call a NaN different
// from itself.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

::testing::AssertionResult SameBits(const Transform& got, const Transform& want) {
  const Vector3 p = got.localPosition(), wp = want.localPosition();
  const Quaternion r = got.localRotation(), wr = want.localRotation();
  const Vector3 s = got.localScale(), ws = want.localScale();
  const bool same = SameBits(p.x, wp.x) && SameBits(p.y, wp.y) && SameBits(p.z, wp.z) && SameBits(r.x, wr.x) &&
                    SameBits(r.y, wr.y) && SameBits(r.z, wr.z) && SameBits(r.w, wr.w) && SameBits(s.x, ws.x) &&
                    SameBits(s.y, ws.y) && SameBits(s.z, ws.z);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "position (" << p.x << ", " << p.y << ", " << p.z << ") vs (" << wp.x << ", "
                                       << wp.y << ", " << wp.z << "), rotation (" << r.x << ", " << r.y << ", " << r.z
                                       << ", " << r.w << ") vs (" << wr.x << ", " << wr.y << ", " << wr.z << ", "
                                       << wr.w << "), scale (" << s.x << ", " << s.y << ", " << s.z << ") vs (" << ws.x
                                       << ", " << ws.y << ", " << ws.z << ")";
}

void Place(GameObject& o, const Placement& p) {
  o.transform().SetLocalPosition(p.position);
  o.transform().SetLocalRotation(p.rotation);
  o.transform().SetLocalScale(p.scale);
}

// The world placement read, then set again value by value under the new parent.
void ReparentValueByValue(GameObject& o, GameObject* parent) {
  // The world values are all read before the parent changes, because SetParent with false keeps
  // the local values and so moves the object in the world.
  Transform& t = o.transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  // A failure here leaves only this helper; the calling test goes on with its own checks.
  ASSERT_TRUE(o.SetParent(parent, false));
  t.SetPosition(position);
  t.SetRotation(rotation);
  // Without a parent the local scale is the world scale, so nothing needs dividing.
  if (parent == nullptr) {
    t.SetLocalScale(scale);
    return;
  }
  const Vector3 by = parent->transform().lossyScale();
  // The local scale came through the reparenting unchanged and stands in on an axis where the
  // parent's scale is zero.
  const Vector3 keep = t.localScale();
  // Works axis by axis. For a world scale of (2, 0.25, 3) under a parent scale of (0, 1, 2), x
  // cannot be divided and keeps its local 2, y gives 0.25 and z gives 1.5.
  const auto divide = [](float world, float d, float k) { return d != 0 ? world / d : k; };
  t.SetLocalScale({divide(scale.x, by.x, keep.x), divide(scale.y, by.y, keep.y), divide(scale.z, by.z, keep.z)});
}

class KeepWorldReparentTest : public pinloop::test::PinloopTest {};

TEST_F(KeepWorldReparentTest, LocalValuesMatchSettingTheWorldPlacementAgain) {
  // The smallest positive float, which is lost to zero by almost any scaling down.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float huge = 3e37F;
  // A tilted axis leaves no part of the quaternion at zero, so rounding can show in each of them.
  const Quaternion odd = Quaternion::AngleAxis(37.3F, Vector3{1, 2, -3}.Normalized());
  // Even this parent can change bits: adding 0.0 to -0.0 gives 0.0, which the cases with negative
  // zeros bring out.
  const Placement none{{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}};
  const Placement negativeZero{{-0.0F, -0.0F, -0.0F}, Quaternion::Identity(), {1, 1, 1}};
  const Placement moved{{3.25F, -0.0F, -7.5F}, Quaternion::Identity(), {1, 1, 1}};
  const Placement turned{{1, 2, 3}, odd, {1, 1, 1}};
  const Placement uneven{{-2, 0.5F, 9}, Quaternion::Euler(10, 80, -35), {2, 0.25F, 3}};
  const Placement flat{{0, 1, 0}, odd, {0, 1, 2}};
  // Scales multiply down the tree: 1e-20 times 1e-20 is 1e-40, below the smallest normal float.
  const Placement small{{1e-30F, -1e-30F, tiny}, Quaternion::Euler(0, 90, 0), {1e-20F, 1e-20F, 1e-20F}};
  // Under a parent of this scale the position grows by 1e19 to about 3e56, far past the float
  // limit of about 3.4e38. Results that are no longer finite must match in their bits as well.
  const Placement large{{huge, -huge, 1}, Quaternion::Euler(180, 0, 0), {1e19F, 1e19F, 1e19F}};
  const Placement mirrored{{0.1F, 0.2F, 0.3F}, odd, {-1, 1, 1}};
  struct Case {
    std::string name;
    Placement from;  // the object's parent; a root object when empty
    // When set, no parent is created and the placement in from is ignored; toRoot does the same
    // for to.
    bool fromRoot;
    Placement to;
    bool toRoot;
    Placement object;
  };
  const Case cases[] = {
      {"root to an unmoved parent", none, true, none, false, turned},
      {"unmoved parent to root", none, false, none, true, uneven},
      {"negative zeros to an unmoved parent", none, true, none, false, negativeZero},
      {"under negative zeros to root", negativeZero, false, none, true, negativeZero},
      {"to a parent that only moves", none, true, moved, false, flat},
      {"to a turned parent", moved, false, turned, false, uneven},
      {"to an unevenly scaled parent", turned, false, uneven, false, turned},
      {"to a parent of zero scale", none, true, flat, false, uneven},
      {"tiny values", small, false, turned, false, small},
      {"huge values", large, false, small, false, large},
      {"mirrored object to root", uneven, false, none, true, mirrored},
      {"to a mirrored parent", none, true, mirrored, false, turned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Twin 0 is moved by the engine in one call and twin 1 step by step. Each gets parents of its
    // own with equal placements, so moving one cannot disturb the other.
    GameObject* twins[2] = {};
    // Entries start as null and stay so when the case moves the object to the root, which is what
    // SetParent expects there.
    GameObject* targets[2] = {};
    for (int i = 0; i < 2; ++i) {
      GameObject* from = nullptr;
      if (!c.fromRoot) {
        from = CreateGameObject("from");
        Place(*from, c.from);
      }
      if (!c.toRoot) {
        targets[i] = CreateGameObject("to");
        Place(*targets[i], c.to);
      }
      twins[i] = CreateGameObject("object", from);
      Place(*twins[i], c.object);
    }
    ASSERT_TRUE(twins[0]->SetParent(targets[0], true));
    ReparentValueByValue(*twins[1], targets[1]);
    // Equal local values would mean little if the object had not changed its parent.
    EXPECT_EQ(twins[0]->parent(), targets[0]);
    EXPECT_TRUE(SameBits(twins[0]->transform(), twins[1]->transform()));
  }
}

}  // namespace
}  // namespace engine
