// Which pairs the pass looks at: however the colliders move within a frame,
// every contact that starts or ends is found, once, and told in time order.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestParts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Slider;

class TriggerPairTest : public pinloop::test::PinloopTest {
 protected:
  std::vector<std::string> log;

  GameObject* Ball(const std::string& name, Vector3 at, float radius = 0.25F) {
    GameObject* o = CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    o->AddComponent<ContactLog>(&log);
    return o;
  }
  GameObject* Box(const std::string& name, Vector3 at, Vector3 size) {
    GameObject* o = CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    o->AddComponent<ContactLog>(&log);
    return o;
  }
  static Collider& C(GameObject* o) { return *o->GetComponent<Collider>(); }
};

TEST_F(TriggerPairTest, MoversThatSwapPlacesInOneFrameMeetOnce) {
  // Each pair crosses the other's place within one frame, so the order along
  // any axis the pass sorts by is turned round between two passes.
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 velocity;  // of the first; the second moves the opposite way
  };
  const Case cases[] = {
      {"along x", {-2, 0, 0}, {120, 0, 0}},
      {"along z", {0, 0, -2}, {0, 0, 120}},
      {"slanted", {-1.5F, 1, -1.5F}, {90, -60, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* a = Ball("a", c.from);
    a->AddComponent<Slider>(c.velocity);
    GameObject* b = Ball("b", c.from * -1.0F);
    b->AddComponent<Slider>(c.velocity * -1.0F);
    Frames(4, 1.0 / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a", "a exit b", "b exit a"}));
  }
}

TEST_F(TriggerPairTest, AContactEndsWhenTheBoundsPartFarInOneFrame) {
  struct Case {
    const char* name;
    bool skipSweep;  // put there rather than moved there
  };
  for (const Case& c : {Case{"moved", false}, Case{"put", true}}) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* ball = Ball("ball", {});
    GameObject* box = Box("box", {}, {1, 1, 1});
    Frames(2);
    ASSERT_EQ(log, (std::vector<std::string>{"ball enter box", "box enter ball"}));
    // Far out of the box, past every other collider's reach.
    ball->transform().SetPosition({500, -300, 800});
    if (c.skipSweep) Physics::SkipSweep(*ball);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ball enter box", "box enter ball", "ball exit box", "box exit ball"}));
    EXPECT_FALSE(Physics::InContact(C(ball), C(box)));
    Frames(2);
    EXPECT_EQ(log.size(), 4U);
  }
}

TEST_F(TriggerPairTest, APutColliderInsideAnotherMeetsItWithoutASweep) {
  GameObject* ball = Ball("ball", {-10, 0, 0});
  GameObject* box = Box("box", {10, 0, 0}, {1, 1, 1});
  Frames(1);
  ball->transform().SetPosition({10, 0, 0});
  Physics::SkipSweep(*ball);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ball enter box", "box enter ball"}));
  EXPECT_TRUE(Physics::InContact(C(ball), C(box)));
}

TEST_F(TriggerPairTest, ChangesAtTheSameMomentGoInEnablingOrderNotPlaceOrder) {
  // All appear overlapping the ball: every enter is at the same moment. The
  // boxes were enabled right to left, the opposite of their order along x.
  Ball("ball", {}, 3);
  Box("c", {2, 0, 0}, {1, 1, 1});
  Box("b", {0, 0, 0}, {1, 1, 1});
  Box("a", {-2, 0, 0}, {1, 1, 1});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ball enter c", "c enter ball", "ball enter b", "b enter ball",
                                           "ball enter a", "a enter ball"}));
}

TEST_F(TriggerPairTest, AStillPairFollowsAChangeOfItsShapes) {
  // Two still boxes side by side: only their settings change, never their placement.
  struct Case {
    const char* name;
    std::function<void(GameObject* left)> grow;
  };
  const Case cases[] = {
      {"size",
       [](GameObject* left) {
         left->GetComponent<BoxCollider>()->SetSize({3, 1, 1});
       }},
      {"centre",
       [](GameObject* left) {
         left->GetComponent<BoxCollider>()->SetCenter({1.2F, 0, 0});
       }},
      {"scale",
       [](GameObject* left) {
         left->transform().SetLocalScale({3, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* left = Box("left", {0, 0, 0}, {1, 1, 1});
    Box("right", {1.6F, 0, 0}, {1, 1, 1});
    Frames(3);
    ASSERT_TRUE(log.empty());
    c.grow(left);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"left enter right", "right enter left"}));
  }
  // A sphere's radius too.
  ResetAll();
  log.clear();
  GameObject* ball = Ball("ball", {}, 0.5F);
  Ball("other", {2, 0, 0}, 0.5F);
  Frames(2);
  ball->GetComponent<SphereCollider>()->SetRadius(1.6F);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ball enter other", "other enter ball"}));
}

TEST_F(TriggerPairTest, AMovingSphereFollowsAChangeOfItsCentreOrRadius) {
  // A ball slides along a long box, clear of it, on its object's origin; a
  // setting then reaches it into the box while it moves, and back out again.
  struct Case {
    const char* name;
    std::function<void(SphereCollider&)> reach;
    std::function<void(SphereCollider&)> back;
  };
  const Case cases[] = {
      {"centre",
       [](SphereCollider& s) {
         s.SetCenter({0, 0.6F, 0});
       },
       [](SphereCollider& s) { s.SetCenter({}); }},
      {"radius", [](SphereCollider& s) { s.SetRadius(0.75F); }, [](SphereCollider& s) { s.SetRadius(0.25F); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    Box("box", {0, 0.8F, 0}, {20, 0.2F, 1});
    GameObject* ball = Ball("ball", {-6, 0, 0}, 0.25F);
    ball->AddComponent<Slider>(Vector3{3, 0, 0});
    auto& sphere = *ball->GetComponent<SphereCollider>();
    Frames(10, 1.0 / 60);
    ASSERT_TRUE(log.empty());
    c.reach(sphere);
    Frames(10, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"box enter ball", "ball enter box"}));
    c.back(sphere);
    Frames(10, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"box enter ball", "ball enter box", "box exit ball", "ball exit box"}));
  }
}

TEST_F(TriggerPairTest, AMoverMeetsAStillBoxAsItStandsSinceItLastTurned) {
  // A long thin box, turned once and then left still; a ball slides past its
  // middle along z, at a place only the box's turned arm reaches.
  struct Case {
    const char* name;
    float degrees;  // the box's one turn about the vertical
    bool meets;
  };
  const Case cases[] = {{"along x: the arm crosses the way", 0, true},
                        {"turned along z: the arm lies beside the way", 90, false},
                        {"turned back", 180, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* box = Box("box", {}, {6, 0.2F, 0.2F});
    GameObject* ball = Ball("ball", {2, 0, -1.5F}, 0.2F);
    ball->AddComponent<Slider>(Vector3{0, 0, 3});
    // Still for a while along the way, while the ball comes near, then turned once.
    box->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(3, 1.0 / 60);
    // Put there, not swept round through the ball.
    box->transform().SetRotation(Quaternion::Euler(0, c.degrees, 0));
    Physics::SkipSweep(*box);
    Frames(120, 1.0 / 60);
    const std::vector<std::string> met = {"box enter ball", "ball enter box", "box exit ball", "ball exit box"};
    EXPECT_EQ(log, c.meets ? met : std::vector<std::string>{});
  }
}

TEST_F(TriggerPairTest, AContactFollowsTheStillShapeItIsInWhenThatShapeChanges) {
  // A ball runs along inside a long box, 0.2 a frame. The box is then cut
  // down to start a little ahead of the ball: the ball is out of it at the
  // first of the next pass's two samples and back in by the second, so that
  // pass must find an exit and an enter, whatever it knew of the box before.
  GameObject* ball = Ball("ball", {-2, 0, 0}, 0.25F);
  ball->AddComponent<Slider>(Vector3{12, 0, 0});
  GameObject* box = Box("box", {}, {10, 1, 1});
  Frames(6, 1.0 / 60);
  ASSERT_EQ(log, (std::vector<std::string>{"ball enter box", "box enter ball"}));
  // The next pass takes the ball from 0.2 behind where it is now to here.
  const float x = ball->transform().position().x;
  auto* collider = box->GetComponent<BoxCollider>();
  collider->SetCenter({x + 1.0F, 0, 0});
  collider->SetSize({1.6F, 1, 1});
  Frames(1, 1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"ball enter box", "box enter ball", "ball exit box", "box exit ball",
                                           "ball enter box", "box enter ball"}));
}

TEST_F(TriggerPairTest, StillShapesKeepTheirOwnPlaceWhenOthersComeOrGo) {
  // Still boxes are not looked at again while they stay put; a collider
  // enabled before them leaving, or one coming, must not mix up which is where.
  struct Case {
    const char* name;
    std::function<void(GameObject* far)> change;
  };
  const Case cases[] = {
      {"one enabled before them is deactivated", [](GameObject* far) { far->SetActive(false); }},
      {"one enabled before them is destroyed", [](GameObject* far) { Destroy(far); }},
      {"one more comes",
       [this](GameObject*) {
         Box("late", {40, 0, 0}, {1, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* far = Box("far", {-40, 0, 0}, {1, 1, 1});
    Box("pin", {0, 0, 0}, {1, 1, 1});
    GameObject* ball = Ball("ball", {-3, 0, 0}, 0.2F);
    Frames(3, 1.0 / 60);
    c.change(far);
    Frames(1, 1.0 / 60);
    ball->AddComponent<Slider>(Vector3{6, 0, 0});
    Frames(90, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"pin enter ball", "ball enter pin", "pin exit ball", "ball exit pin"}));
  }
}

TEST_F(TriggerPairTest, AmongManyMoversEveryContactMatchesTheShapes) {
  // Small random steps and turns, so a contact must hold exactly when the shapes overlap at the pass.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-3, 3);
  std::uniform_real_distribution<float> step(-0.04F, 0.04F);
  std::uniform_real_distribution<float> turn(-3, 3);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 40; ++i) {
    GameObject* o = CreateGameObject("o" + std::to_string(i));
    o->transform().SetPosition({place(random), place(random) * 0.3F, place(random)});
    Collider* c = nullptr;
    if (i % 2 == 0) {
      c = o->AddComponent<BoxCollider>();
      static_cast<BoxCollider*>(c)->SetSize({0.6F, 0.3F, 0.9F});
    } else {
      c = o->AddComponent<SphereCollider>();
      static_cast<SphereCollider*>(c)->SetRadius(0.35F);
    }
    colliders.push_back(c);
  }
  for (int frame = 0; frame < 240; ++frame) {
    // Three in four move; the rest stand still.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      if (i % 4 == 0) continue;
      Transform& t = colliders[i]->transform();
      t.Translate({step(random), step(random), step(random)}, Space::World);
      t.Rotate({turn(random), turn(random), turn(random)});
    }
    Frames(1);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      for (std::size_t j = i + 1; j < colliders.size(); ++j) {
        const bool overlaps = Overlaps(colliders[i]->WorldShapeNow(), colliders[j]->WorldShapeNow());
        ASSERT_EQ(Physics::InContact(*colliders[i], *colliders[j]), overlaps)
            << "frame " << frame << ": " << i << " and " << j;
      }
    }
  }
  EXPECT_GT(Physics::LastStats().colliders, 0);
}

}  // namespace
}  // namespace engine
