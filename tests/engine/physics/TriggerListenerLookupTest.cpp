// Who hears a collider's contacts when its objects change between contacts:
// the listeners are found once and kept, so every change that moves them must
// be seen at the next contact.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestParts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using test::ContactLog;

class TriggerListenerLookupTest : public pinloop::test::PinloopTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(TriggerListenerLookupTest, ListenersFollowChangesBetweenContacts) {
  // A ball (collider on "body", under "runner", under "top" which listens)
  // goes in and out of a box twice; between the two contacts something changes.
  struct Case {
    const char* name;
    std::function<void(GameObject* top, GameObject* runner, GameObject* body, GameObject* other)> change;
    const char* hears;  // who hears the second contact, or "" for nobody
  };
  const Case cases[] = {
      {"a listener added on the collider's object",
       [this](GameObject*, GameObject*, GameObject* body, GameObject*) { body->AddComponent<ContactLog>(&log); },
       "body"},
      {"a listener added half way up",
       [this](GameObject*, GameObject* runner, GameObject*, GameObject*) { runner->AddComponent<ContactLog>(&log); },
       "runner"},
      {"the only listener removed",
       [](GameObject* top, GameObject*, GameObject*, GameObject*) { Destroy(top->GetComponent<ContactLog>()); }, ""},
      {"the collider's object put under another listener",
       [](GameObject*, GameObject*, GameObject* body, GameObject* other) { body->SetParent(other, true); }, "other"},
      {"an object half way up put under another listener",
       [](GameObject*, GameObject* runner, GameObject*, GameObject* other) { runner->SetParent(other, true); },
       "other"},
      {"the listening object put under another",
       [](GameObject* top, GameObject*, GameObject*, GameObject* other) { top->SetParent(other, true); }, "top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* top = CreateGameObject("top");
    top->AddComponent<ContactLog>(&log);
    GameObject* runner = CreateGameObject("runner", top);
    GameObject* body = CreateGameObject("body", runner);
    body->AddComponent<SphereCollider>()->SetRadius(0.2F);
    GameObject* other = CreateGameObject("other");
    other->AddComponent<ContactLog>(&log);
    GameObject* box = CreateGameObject("box");
    box->AddComponent<BoxCollider>();
    const auto inAndOut = [&] {
      body->transform().SetPosition({});
      Frames(1);
      body->transform().SetPosition({5, 0, 0});
      Frames(1);
    };

    inAndOut();
    ASSERT_EQ(log, (std::vector<std::string>{"top enter box", "top exit box"}));
    log.clear();
    c.change(top, runner, body, other);
    Frames(1);
    inAndOut();
    const std::string hears = c.hears;
    std::vector<std::string> expected;
    if (!hears.empty()) expected = {hears + " enter box", hears + " exit box"};
    EXPECT_EQ(log, expected);
  }
}

TEST_F(TriggerListenerLookupTest, AListenerBeingDestroyedIsPassedOverUpTheChain) {
  GameObject* top = CreateGameObject("top");
  top->AddComponent<ContactLog>(&log);
  GameObject* body = CreateGameObject("body", top);
  auto* own = body->AddComponent<ContactLog>(&log);
  body->AddComponent<SphereCollider>()->SetRadius(0.2F);
  GameObject* box = CreateGameObject("box");
  box->AddComponent<BoxCollider>();
  box->transform().SetPosition({5, 0, 0});
  Frames(1);
  // Destroyed just before the contact, in the same frame: it is still on its object.
  box->transform().SetPosition({});
  Destroy(own);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"top enter box"}));
}

TEST_F(TriggerListenerLookupTest, ListenersThatDestroyEachOtherAreToldOnlyWhileAlive) {
  GameObject* body = CreateGameObject("body");
  body->AddComponent<SphereCollider>()->SetRadius(0.2F);
  auto* first = body->AddComponent<ContactLog>(&log);
  auto* second = body->AddComponent<ContactLog>(&log);
  first->onEnter = [second](Collider&) { Destroy(second); };
  GameObject* box = CreateGameObject("box");
  box->AddComponent<BoxCollider>();
  Frames(1);
  EXPECT_EQ(first->enters, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"body enter box"}));
  // The next contact finds only the first.
  box->transform().SetPosition({5, 0, 0});
  Frames(2);
  box->transform().SetPosition({});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"body enter box", "body exit box", "body enter box"}));
}

}  // namespace
}  // namespace engine
