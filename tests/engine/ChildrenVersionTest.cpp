// Readers keep what they derived from an object's children under its
// childrenVersion; every way the list of live children can change must move it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class ChildrenVersionTest : public pinloop::test::PinloopTest {};

TEST_F(ChildrenVersionTest, MovesWhenAChildLeavesOrGoes) {
  struct Case {
    std::string name;
    std::function<void(GameObject* child, GameObject* elsewhere)> change;
  };
  const Case cases[] = {
      {"set parent away", [](GameObject* c, GameObject* e) { c->transform().SetParent(&e->transform()); }},
      {"set parent away, local values kept",
       [](GameObject* c, GameObject* e) { c->transform().SetParent(&e->transform(), false); }},
      {"made a root object", [](GameObject* c, GameObject*) { c->transform().SetParent(nullptr); }},
      // Seen at the ask: the child is out of Find at once, though freed only at the frame's end.
      {"destruction asked", [](GameObject* c, GameObject*) { Destroy(c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child", parent);
    CreateGameObject("stays", parent);
    GameObject* elsewhere = CreateGameObject("elsewhere");
    const std::uint64_t before = parent->transform().childrenVersion();
    c.change(child, elsewhere);
    const std::uint64_t after = parent->transform().childrenVersion();
    EXPECT_NE(after, before);
    Frames(1);
    EXPECT_EQ(parent->transform().childCount(), 1);
    // The free at the frame's end changes nothing a reader could see after the ask.
    EXPECT_NE(parent->transform().childrenVersion(), before);
    Destroy(parent);
    Destroy(elsewhere);
    Frames(1);
  }
}

TEST_F(ChildrenVersionTest, ReadsAndOtherObjectsLeaveItAlone) {
  GameObject* parent = CreateGameObject("parent");
  GameObject* child = CreateGameObject("child", parent);
  GameObject* elsewhere = CreateGameObject("elsewhere");
  CreateGameObject("lone", elsewhere);
  const std::uint64_t before = parent->transform().childrenVersion();
  Destroy(elsewhere);
  Frames(1);
  (void)child->transform().position();
  (void)parent->transform().Find("child");
  EXPECT_EQ(parent->transform().childrenVersion(), before);
}

}  // namespace
}  // namespace engine
