/*
 * Exercises the object pool from the caller's side: clones are taken by folder and name or by
 * path, given back, and taken again. A returned object is switched off, parked under the pool's
 * own transform and listed under its current object name, such as "FxFly(Clone)", so that suffix
 * appears in the idle counts. Pointer comparisons tell reuse from a new clone. The tests also
 * cover double returns, idle objects destroyed behind the pool's back, failed template lookups and
 * the exact placement a reused object ends with. Each test needs the effect templates registered
 * and the pool initialised, which the fixture does first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "support/PinloopTest.h"
#include "ui/EffectTemplates.h"
#include "ui/ObjectPool.h"

namespace pinloop::test {
namespace {

class ObjectPoolTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    RegisterEffectTemplates();
    Pool().Init();
  }
  static ObjectPool& Pool() { return ObjectPool::Instance(); }
  static engine::GameObject* NewParent(const std::string& name) { return engine::CreateGameObject(name); }
  // Grows whenever a take has to build a clone, so an unchanged figure shows that idle objects
  // were reused.
  static std::size_t SceneObjects() { return engine::CurrentScene().Objects().size(); }
};

TEST_F(ObjectPoolTest, RecycledTextComesBackReactivatedUnderTheNewParent) {
  engine::GameObject* first = NewParent("first");
  engine::GameObject* second = NewParent("second");
  engine::GameObject* text = Pool().Get("Particle", "CoinFlyTxt", &first->transform(), true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->name(), "CoinFlyTxt(Clone)");
  EXPECT_TRUE(text->activeSelf());
  EXPECT_EQ(text->parent(), first);

  // Recycle returns the pointer it was given. The object stays alive but inactive, and leaves its
  // old parent for the pool's object.
  EXPECT_EQ(Pool().Recycle(text, true), text);
  EXPECT_FALSE(text->activeSelf());
  EXPECT_EQ(text->parent(), Pool().GetTrans()->gameObject());
  EXPECT_EQ(Pool().GetTrans()->gameObject()->name(), "Pool");

  engine::GameObject* again = Pool().Get("Particle", "CoinFlyTxt", &second->transform(), true);
  EXPECT_EQ(again, text);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->parent(), second);
  // Handing an object out removes its idle entry; if the entry stayed, the next Get could give the
  // same object to a second user.
  EXPECT_EQ(Pool().IdleCount("CoinFlyTxt(Clone)"), 0U);
}

TEST_F(ObjectPoolTest, ManyCyclesMakeNoNewObjects) {
  // Both objects are out at the same time, so they are two distinct clones. Once returned they are
  // enough for every pass of the loop, and the scene is counted only after this warm-up.
  engine::GameObject* a = Pool().Get("Particle", "FxFly", nullptr, false);
  engine::GameObject* b = Pool().Get("Particle", "FxFly", nullptr, false);
  Pool().Recycle(a);
  Pool().Recycle(b);
  const std::size_t before = SceneObjects();
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* x = Pool().Get("Particle", "FxFly", nullptr, false);
    engine::GameObject* y = Pool().Get("Particle", "FxFly", nullptr, false);
    // Recycling twice must not let one object be handed out twice.
    Pool().Recycle(x);
    // Each pass takes two and returns three times. If the repeat were listed, the idle list would
    // grow by one per pass, from 2 to 502.
    Pool().Recycle(x);
    Pool().Recycle(y);
  }
  EXPECT_EQ(SceneObjects(), before);
  EXPECT_EQ(Pool().IdleCount("FxFly(Clone)"), 2U);
}

TEST_F(ObjectPoolTest, RecyclingTwiceLeavesOneIdleEntry) {
  engine::GameObject* text = Pool().Get("Particle", "CoinFlyTxt", nullptr, true);
  Pool().Recycle(text);
  Pool().Recycle(text);
  EXPECT_EQ(Pool().IdleCount("CoinFlyTxt(Clone)"), 1U);
  // The single idle entry serves this take. The next one finds the list empty and must build a
  // different object; a duplicate entry would have returned the same pointer again.
  EXPECT_EQ(Pool().Get("Particle", "CoinFlyTxt", nullptr, true), text);
  EXPECT_NE(Pool().Get("Particle", "CoinFlyTxt", nullptr, true), text);
}

TEST_F(ObjectPoolTest, ResetPositionOnlyWhenAsked) {
  engine::GameObject* parent = NewParent("parent");
  // A parent away from the origin makes local and world positions differ, so the two modes cannot
  // pass for each other.
  parent->transform().SetPosition({10, 0, 0});
  for (const bool reset : {true, false}) {
    engine::GameObject* o = Pool().Get("Particle", "CoinFly3DTxt", nullptr, false);
    o->transform().SetPosition({1, 2, 3});
    o->transform().SetEulerAngles({0, 90, 0});
    Pool().Recycle(o);
    engine::GameObject* again = Pool().Get("Particle", "CoinFly3DTxt", &parent->transform(), reset);
    ASSERT_EQ(again, o);
    if (reset) {
      // With reset, the object lands on the parent's origin with no turn of its own: the 90
      // degrees set above are gone.
      EXPECT_EQ(again->transform().localPosition(), engine::Vector3::Zero());
      EXPECT_NEAR(again->transform().localEulerAngles().y, 0, 1e-3);
    } else {
      // Re-parenting keeps where it was in the world.
      EXPECT_NEAR(again->transform().position().x, 1, 1e-4);
      // World x stays 1 under a parent at x 10, so local x is 1 - 10 = -9.
      EXPECT_NEAR(again->transform().localPosition().x, -9, 1e-4);
    }
    Pool().Recycle(again);
  }
}

TEST_F(ObjectPoolTest, MissingModelIsRememberedAndLogsOncePerRequest) {
  // A failed lookup gives null and not a placeholder, so callers have to check the result.
  EXPECT_EQ(Pool().Get("Particle", "Nothing", nullptr, true), nullptr);
  EXPECT_EQ(Logs().Count("Failed Load Prefab from Particle/Nothing"), 1);
  // Remembered: a template appearing later is not searched for again...
  const auto build = [](engine::GameObject* parent) { return engine::CreateGameObject("Nothing", parent); };
  engine::Prefabs::Register("Particle/Nothing", build);
  EXPECT_EQ(Pool().Get("Particle", "Nothing", nullptr, true), nullptr);
  EXPECT_EQ(Logs().Count("Failed Load Prefab from Particle/Nothing"), 2);
  // ...until it is handed to the pool itself.
  Pool().RegPrefab(engine::Prefabs::Find("Particle/Nothing"));
  // RegPrefab overrides the remembered miss, and the same request now succeeds without another
  // lookup failure.
  engine::GameObject* o = Pool().Get("Particle", "Nothing", nullptr, true);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Nothing(Clone)");
}

TEST_F(ObjectPoolTest, RegisteredTemplateIsFoundByItsNameAlone) {
  // An empty prefab is reported in the log and does not stop the registrations that follow.
  Pool().RegPrefab(engine::Prefab());
  EXPECT_TRUE(Logs().Contains("ObjectPool RegPrefab null prefab"));
  Pool().RegPrefab(engine::Prefabs::Find("Num/7"));
  EXPECT_TRUE(Logs().Contains("ObjectPool RegPrefab 7 Num/7"));
  // The key is the template's own name, "7", not its path "Num/7". With no parent passed, the
  // clone comes out under the pool's object.
  engine::GameObject* seven = Pool().Get("7");
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->name(), "7(Clone)");
  EXPECT_EQ(seven->parent(), Pool().GetTrans()->gameObject());
}

TEST_F(ObjectPoolTest, DestroyedIdleObjectIsNeverHandedOut) {
  engine::GameObject* o = Pool().Get("Particle", "FxFly", nullptr, false);
  Pool().Recycle(o);
  // The object is destroyed while still listed as idle, so the pool has to notice the dead entry
  // by itself at the next take.
  engine::Destroy(o);
  Frames(1);
  engine::GameObject* fresh = Pool().Get("Particle", "FxFly", nullptr, false);
  ASSERT_NE(fresh, nullptr);
  // Checks liveness instead of comparing with the old pointer, since a new object may be allocated
  // at the same address.
  EXPECT_TRUE(engine::IsAlive(fresh));
  EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(ObjectPoolTest, RecycleDropsDestroyedIdleObjectsAndKeepsTheOthersOrder) {
  engine::GameObject* made[4] = {};
  // All four are taken before any goes back; returning each at once would yield the same object
  // four times.
  for (auto*& o : made) o = Pool().Get("Particle", "FxFly", nullptr, false);
  for (auto* o : made) Pool().Recycle(o);
  engine::Destroy(made[1]);
  Frames(1);
  // Listed behind the destroyed one: it must be found there, not listed again.
  Pool().Recycle(made[2]);
  // The list was 0, 1, 2, 3. Object 1 is dropped as dead and object 2 is recognised as already
  // listed, which leaves 0, 2, 3.
  EXPECT_EQ(Pool().poolDic["FxFly(Clone)"].size(), 3U);
  // Still in the order they were given back, the newest first out.
  for (engine::GameObject* want : {made[3], made[2], made[0]}) {
    EXPECT_EQ(Pool().Get("Particle", "FxFly", nullptr, false), want);
  }
}

// Compares the raw bits because == treats 0.0 and -0.0 as equal, and the placement test must see a
// lost sign.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(engine::Vector3 a, engine::Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(engine::Quaternion a, engine::Quaternion b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// A text taken to be placed at once ends as one taken keeping its world
// placement and then given its position and scale, to the bit.
TEST_F(ObjectPoolTest, TakingToPlaceEndsAsTakingKeepingTheWorldThenPlacing) {
  const std::string path = "Particle/CoinFlyTxt";
  // An uneven angle about a slanted axis gives a rotation with no round components, so an extra or
  // missing calculation step is likely to show in the last bits.
  const engine::Quaternion odd = engine::Quaternion::AngleAxis(37.3F, engine::Vector3{1, 2, -3}.Normalized());
  // The first three values are the text's local placement before it is returned; the pool values
  // place the pool's own transform while the text is parked there.
  struct Case {
    std::string name;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    engine::Vector3 poolPosition;
    engine::Quaternion poolRotation;
    engine::Vector3 poolScale;
    bool underParent;  // taken under a parent rather than as a root object
  };
  const engine::Vector3 one{1, 1, 1};
  // The values are picked to expose differences in arithmetic: -0.0 plus 0.0 gives 0.0 and loses
  // the sign, and very small or large factors may underflow or overflow when multiplied.
  const Case cases[] = {
      {"turned text", {1, 2, 3}, odd, {0.1F, 0.1F, 0.1F}, {}, engine::Quaternion::Identity(), one, false},
      {"negative zeros", {-0.0F, -0.0F, -0.0F}, engine::Quaternion::Identity(), one, {}, engine::Quaternion::Identity(),
       one, false},
      {"tiny and huge", {1e-30F, 3e37F, -0.0F}, engine::Quaternion::Euler(0, 90, 0), {1e-20F, 1e19F, 1},
       {}, engine::Quaternion::Identity(), one, false},
      {"moved, turned and scaled pool", {5, -1, 2}, odd, {2, 0.5F, 3}, {-0.0F, 4, 1}, engine::Quaternion::Euler(10, 80, -35),
       {2, 0.25F, 3}, false},
      {"under a parent", {5, -1, 2}, odd, {0.2F, 0.2F, 0.2F}, {1, 1, 1}, odd, one, true},
  };
  engine::GameObject* holder = NewParent("holder");
  // Shifted and turned, so that a world position set under it has to be converted into a different
  // local one.
  holder->transform().SetLocalPosition({3, -2, 0.5F});
  holder->transform().SetLocalRotation(engine::Quaternion::Euler(0, 45, 30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Returned texts hang below this transform, so its position, turn and scale could leak into
    // what a text carries when it is taken out again.
    engine::Transform& pool = *Pool().GetTrans();
    pool.SetLocalPosition(c.poolPosition);
    pool.SetLocalRotation(c.poolRotation);
    pool.SetLocalScale(c.poolScale);
    engine::Transform* parent = c.underParent ? &holder->transform() : nullptr;
    struct Seen {
      engine::GameObject* object;
      engine::Vector3 position;
      engine::Quaternion rotation;
      engine::Vector3 scale;
      int sibling;
    };
    Seen seen[2] = {};
    // The first pass is the reference, a plain take without reset; the second uses GetGOToPlace.
    // Both start from the same local values and are placed identically afterwards.
    for (const bool toPlace : {false, true}) {
      std::uint64_t token = 0;
      engine::GameObject* text = Pool().GetGO(token, path, nullptr, false);
      engine::Transform& t = text->transform();
      t.SetLocalPosition(c.position);
      t.SetLocalRotation(c.rotation);
      t.SetLocalScale(c.scale);
      Pool().Recycle(text);
      engine::GameObject* again =
          toPlace ? Pool().GetGOToPlace(token, path, parent) : Pool().GetGO(token, path, parent, false);
      ASSERT_EQ(again, text);
      EXPECT_TRUE(again->activeSelf());
      EXPECT_EQ(again->parent(), parent != nullptr ? parent->gameObject() : nullptr);
      // Only position and scale are set after the take. The rotation compared below is therefore
      // what the take itself left, and GetGOToPlace must get it right without help from the
      // caller.
      t.SetPosition({7.25F, -0.0F, 1e-3F});
      t.SetLocalScale({0.3F, 0.3F, 0.3F});
      seen[toPlace ? 1 : 0] = {again, t.localPosition(), t.localRotation(), t.localScale(), t.GetSiblingIndex()};
      // Puts the text back so that the next pass meets the same object; the pointer checks depend
      // on it.
      Pool().Recycle(again);
    }
    EXPECT_EQ(seen[0].object, seen[1].object);
    EXPECT_TRUE(SameBits(seen[0].position, seen[1].position));
    EXPECT_TRUE(SameBits(seen[0].rotation, seen[1].rotation));
    EXPECT_TRUE(SameBits(seen[0].scale, seen[1].scale));
    EXPECT_EQ(seen[0].sibling, seen[1].sibling);
  }
  // Five cases with two passes each return the text twenty times, and it is still listed once.
  EXPECT_EQ(Pool().IdleCount("CoinFlyTxt(Clone)"), 1U);
}

TEST_F(ObjectPoolTest, ClearForgetsIdleObjectsWithoutDestroyingThem) {
  engine::GameObject* o = Pool().Get("Particle", "FxFly", nullptr, false);
  Pool().Recycle(o);
  Pool().Clear();
  Frames(1);
  // Clear only empties the pool's lists. The object lives on in the scene, and the pool will not
  // offer it again unless it is recycled once more.
  EXPECT_TRUE(engine::IsAlive(o));
  EXPECT_NE(Pool().Get("Particle", "FxFly", nullptr, false), o);
}

TEST_F(ObjectPoolTest, RecyclesAfterAClearOrAnotherModelGoToTheirOwnName) {
  engine::GameObject* text = Pool().Get("Particle", "CoinFlyTxt", nullptr, true);
  Pool().Recycle(text);
  Pool().Clear();
  engine::GameObject* fresh = Pool().Get("Particle", "CoinFlyTxt", nullptr, true);
  ASSERT_NE(fresh, text);
  engine::GameObject* fly = Pool().Get("Particle", "FxFly", nullptr, true);
  Pool().Recycle(fresh);
  Pool().Recycle(fly);
  // Renaming shows that Recycle files by the name the object has at that moment, not by the
  // template it came from. This former text joins the fly object, giving two under "FxFly(Clone)",
  // while only the fresh text remains under its own name.
  text->SetName("FxFly(Clone)");
  Pool().Recycle(text);
  EXPECT_EQ(Pool().IdleCount("CoinFlyTxt(Clone)"), 1U);
  EXPECT_EQ(Pool().IdleCount("FxFly(Clone)"), 2U);
  EXPECT_EQ(Pool().Get("Particle", "CoinFlyTxt", nullptr, true), fresh);
}

}  // namespace
}  // namespace pinloop::test
