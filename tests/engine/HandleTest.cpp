// Handles find their object through a slot that later objects reuse; a
// handle must never name the later object.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using HandleTest = pinloop::test::PinloopTest;

class Probe : public Component {};

TEST_F(HandleTest, StaleHandlesStayEmptyWhileTheirSlotsAreReused) {
  std::vector<Handle<GameObject>> gone;
  std::vector<Handle<Probe>> goneProbes;
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> batch;
    for (int i = 0; i < 20; ++i) {
      GameObject* o = CreateGameObject("o");
      o->AddComponent<Probe>();
      batch.push_back(o);
    }
    for (GameObject* o : batch) {
      const Handle<GameObject> h(o);
      const Handle<Probe> p(o->GetComponent<Probe>());
      EXPECT_EQ(h.Get(), o);
      EXPECT_EQ(p.Get(), o->GetComponent<Probe>());
      Destroy(o);
      // Gone from the moment it is asked for, before its memory and slot are freed.
      EXPECT_EQ(h.Get(), nullptr);
      gone.push_back(h);
      goneProbes.push_back(p);
    }
    Frames(1);
  }
  // The later objects took the freed slots; none answers to an old handle.
  for (const auto& h : gone) EXPECT_FALSE(h);
  for (const auto& p : goneProbes) EXPECT_FALSE(p);
  GameObject* fresh = CreateGameObject("fresh");
  const Handle<GameObject> h(fresh);
  EXPECT_EQ(h.Get(), fresh);
  EXPECT_EQ(Object::FindById(fresh->GetInstanceId()), fresh);
  for (const auto& old : gone) EXPECT_FALSE(old == h);
}

TEST_F(HandleTest, EmptyAndResetHandles) {
  const Handle<GameObject> empty;
  EXPECT_EQ(empty.Get(), nullptr);
  const Handle<GameObject> fromNull(nullptr);
  EXPECT_EQ(fromNull, empty);
  GameObject* o = CreateGameObject("o");
  Handle<GameObject> h(o);
  EXPECT_TRUE(h);
  h.Reset();
  EXPECT_FALSE(h);
  EXPECT_EQ(h, empty);
}

// Thousands of objects freed in a scattered order (the lookup tables grow and
// close the gaps the freed ones leave): every id and address still answers
// for its own object, and only while it lives.
TEST_F(HandleTest, LookupsHoldAcrossManyObjectsFreedInAnyOrder) {
  struct Known {
    GameObject* object;
    InstanceId id;
    bool destroyed;
  };
  std::vector<Known> known;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 1500; ++i) {
      GameObject* o = CreateGameObject("o");
      known.push_back({o, o->GetInstanceId(), false});
    }
    for (std::size_t i = 0; i < known.size(); ++i) {
      if (!known[i].destroyed && (i * 7 + static_cast<std::size_t>(round)) % 3 == 0) {
        Destroy(known[i].object);
        known[i].destroyed = true;
      }
    }
    Frames(1);
    for (const Known& k : known) {
      if (k.destroyed) {
        EXPECT_EQ(Object::FindById(k.id), nullptr);
      } else {
        EXPECT_EQ(Object::FindById(k.id), k.object);
        EXPECT_TRUE(IsAlive(k.object));
      }
    }
  }
  EXPECT_EQ(Object::FindById(0), nullptr);
}

}  // namespace
}  // namespace engine
