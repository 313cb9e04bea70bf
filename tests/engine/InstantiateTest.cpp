/*
 * Tests Instantiate, which copies an object with its children and components. The fixture builds a
 * template whose parts differ from their defaults, so a value that was not carried over shows up.
 * Spinner writes its life-cycle calls to a list reached through a global pointer, which SetUp must
 * set before the first Spinner is added and TearDown clears again. The tests then compare copy and
 * original, check when copies wake, where they are placed, how references inside the tree are
 * moved, and what happens with destroyed parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;
// Spinner writes through this without a null check, so it must point to a list whenever one can
// wake.
Calls* gCalls = nullptr;

class Label : public ComponentOf<Label> {
 public:
  std::string text;
};

// Copyable through ComponentOf; records its life cycle and what it saw at Awake.
class Spinner : public ComponentOf<Spinner> {
 public:
  // The fixture sets 4 here and {7} in steps, so a copy left at these defaults would be noticed.
  float speed = 1;
  std::vector<int> steps{1, 2};
  bool sawLabelAtAwake = false;

 protected:
  void Awake() override {
    gCalls->push_back(name() + ":Awake");
    // Asks for inactive objects too, because the only Label sits on an inactive child.
    sawLabelAtAwake = gameObject()->GetComponentInChildren<Label>(true) != nullptr;
  }
  void OnEnable() override { gCalls->push_back(name() + ":OnEnable"); }
  void Start() override { gCalls->push_back(name() + ":Start"); }
};

// Holds references into its tree and out of it, and moves the inner ones on copy.
class Holder : public ComponentOf<Holder> {
 public:
  Label* label = nullptr;
  GameObject* child = nullptr;
  Transform* childTransform = nullptr;
  // The same target as label, held through a handle, so that both forms of reference go through
  // the map.
  Handle<Label> labelHandle;
  GameObject* outside = nullptr;

 protected:
  // Map gives the counterpart in the copy for something inside the copied tree and hands anything
  // else back unchanged. So label becomes the Label on the copied body, while outside still points
  // to the same object. A field left out here would keep pointing into the original.
  void RemapReferences(const CloneMap& map) override {
    label = map.Map(label);
    child = map.Map(child);
    childTransform = map.Map(childTransform);
    labelHandle = map.Map(labelHandle);
    outside = map.Map(outside);
  }
};

// Derives from Component directly and not through ComponentOf, so it has no way to be copied.
class NotCopyable : public Component {};

class InstantiateTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // Must come before the Spinner is added, since adding it to an active object calls Awake at
    // once.
    gCalls = &calls;
    // template
    //   body (Label "hi", layer 3, tag "Body", inactive)
    //   arm
    original = CreateGameObject("template");
    original->transform().SetLocalPosition({1, 2, 3});
    original->transform().SetLocalEulerAngles({0, 90, 0});
    original->transform().SetLocalScale({2, 2, 2});
    spinner = original->AddComponent<Spinner>();
    spinner->speed = 4;
    spinner->steps = {7};
    // Created before the arm, so it is child 0 and the arm child 1; the tests rely on that order.
    body = CreateGameObject("body", original);
    body->transform().SetLocalPosition({0, 1, 0});
    body->SetLayer(3);
    body->SetTag("Body");
    label = body->AddComponent<Label>();
    label->text = "hi";
    label->SetEnabled(false);
    body->SetActive(false);
    CreateGameObject("arm", original);
    // Drops the template's own Awake and OnEnable. Its Start is still to come, because no frame
    // has run yet.
    calls.clear();
  }
  void TearDown() override {
    // The list stays reachable until the base has finished, so a Spinner called during it could
    // still write.
    PinloopTest::TearDown();
    gCalls = nullptr;
  }
  Calls calls;
  GameObject* original = nullptr;
  GameObject* body = nullptr;
  Spinner* spinner = nullptr;
  Label* label = nullptr;
};

TEST_F(InstantiateTest, DeepCopyOfObjectsAndComponents) {
  GameObject* copy = Instantiate(*original, nullptr);
  ASSERT_NE(copy, nullptr);
  // The suffix goes to the top object alone; the children keep their names, so paths such as
  // "body" work in the copy too.
  EXPECT_EQ(copy->name(), "template(Clone)");
  EXPECT_NE(copy->GetInstanceId(), original->GetInstanceId());
  EXPECT_EQ(copy->transform().localPosition(), original->transform().localPosition());
  EXPECT_EQ(copy->transform().localScale(), original->transform().localScale());
  EXPECT_EQ(copy->transform().localRotation(), original->transform().localRotation());

  // Stops here on failure, since the lines below follow children 0 and 1 without a check.
  ASSERT_EQ(copy->transform().childCount(), 2);
  GameObject* bodyCopy = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(bodyCopy->name(), "body");
  EXPECT_EQ(copy->transform().GetChild(1)->gameObject()->name(), "arm");
  EXPECT_EQ(bodyCopy->layer(), 3);
  EXPECT_EQ(bodyCopy->tag(), "Body");
  EXPECT_FALSE(bodyCopy->activeSelf());
  EXPECT_EQ(bodyCopy->transform().localPosition(), (Vector3{0, 1, 0}));

  Spinner* spinnerCopy = copy->GetComponent<Spinner>();
  ASSERT_NE(spinnerCopy, nullptr);
  EXPECT_NE(spinnerCopy, spinner);
  EXPECT_EQ(spinnerCopy->gameObject(), copy);
  EXPECT_EQ(spinnerCopy->speed, 4);
  EXPECT_EQ(spinnerCopy->steps, (std::vector<int>{7}));
  Label* labelCopy = bodyCopy->GetComponent<Label>();
  ASSERT_NE(labelCopy, nullptr);
  EXPECT_EQ(labelCopy->text, "hi");
  // The component's own switch is copied, separately from the inactive state of its object.
  EXPECT_FALSE(labelCopy->enabled());

  // Copies are independent of the original, also of its destruction.
  spinnerCopy->speed = 9;
  EXPECT_EQ(spinner->speed, 4);
  Destroy(original);
  Frames(1);
  EXPECT_TRUE(IsAlive(copy));
  EXPECT_EQ(spinnerCopy->speed, 9);
}

TEST_F(InstantiateTest, CopiesWakeOnceTheWholeTreeExists) {
  GameObject* copy = Instantiate(*original, nullptr);
  // Both calls happen inside Instantiate, with no frame in between.
  EXPECT_EQ(calls, (Calls{"template(Clone):Awake", "template(Clone):OnEnable"}));
  // The Label is on a child, so seeing it at the top object's Awake means the children and their
  // components were already there.
  EXPECT_TRUE(copy->GetComponent<Spinner>()->sawLabelAtAwake);
  calls.clear();
  Frames(1);
  // The template has not been through a frame before, so its own Start falls in this one, ahead of
  // the copy's.
  EXPECT_EQ(calls, (Calls{"template:Start", "template(Clone):Start"}));

  // An inactive original gives an inactive copy that wakes when activated.
  original->SetActive(false);
  calls.clear();
  GameObject* sleeping = Instantiate(*original, nullptr);
  EXPECT_FALSE(sleeping->activeSelf());
  EXPECT_TRUE(calls.empty());
  sleeping->SetActive(true);
  EXPECT_EQ(calls, (Calls{"template(Clone):Awake", "template(Clone):OnEnable"}));
}

TEST_F(InstantiateTest, UnderAParentKeepsLocalOrWorldPlacement) {
  GameObject* parent = CreateGameObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  // Without the third argument the local values are kept, so the parent's 10 is added to x: 10 + 1
  // = 11.
  GameObject* local = Instantiate(*original, parent);
  EXPECT_EQ(local->parent(), parent);
  EXPECT_EQ(local->transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(local->transform().position(), (Vector3{11, 2, 3}));

  // With true the world place is kept and the local one worked out from it: 1 - 10 = -9 on x.
  GameObject* world = Instantiate(*original, parent, true);
  EXPECT_EQ(world->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(world->transform().localPosition(), (Vector3{-9, 2, 3}));
  EXPECT_EQ(parent->transform().childCount(), 2);

  GameObject* hidden = CreateGameObject("hidden");
  hidden->SetActive(false);
  calls.clear();
  GameObject* under = Instantiate(*original, hidden);
  // The copy's own flag stays on; it is the inactive parent that keeps it from waking.
  EXPECT_TRUE(under->activeSelf());
  EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive parent";
}

TEST_F(InstantiateTest, ReferencesInsideTheTreeMoveToTheCopy) {
  auto* holder = original->AddComponent<Holder>();
  GameObject* outside = CreateGameObject("outside");
  holder->label = label;
  holder->child = body;
  holder->childTransform = &body->transform();
  holder->labelHandle = label;
  holder->outside = outside;

  GameObject* copy = Instantiate(*original, nullptr);
  auto* copied = copy->GetComponent<Holder>();
  GameObject* bodyCopy = copy->transform().Find("body")->gameObject();
  EXPECT_EQ(copied->child, bodyCopy);
  EXPECT_EQ(copied->label, bodyCopy->GetComponent<Label>());
  EXPECT_EQ(copied->childTransform, &bodyCopy->transform());
  EXPECT_EQ(copied->labelHandle.Get(), bodyCopy->GetComponent<Label>());
  EXPECT_EQ(copied->outside, outside);
  // Moving the references changes the copy's fields and leaves those of the original Holder alone.
  EXPECT_EQ(holder->label, label) << "the original is untouched";
}

TEST_F(InstantiateTest, ComponentsThatCannotBeCopiedAreLeftOutWithAWarning) {
  original->AddComponent<NotCopyable>();
  GameObject* copy = Instantiate(*original, nullptr);
  EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
  // One component that cannot be copied does not stop the others on the same object.
  EXPECT_NE(copy->GetComponent<Spinner>(), nullptr);
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "cannot be copied"));
}

TEST_F(InstantiateTest, EdgeCases) {
  // A parent inside the original's own subtree: the copy is not copied into itself.
  GameObject* arm = original->transform().Find("arm")->gameObject();
  GameObject* copy = Instantiate(*original, arm);
  EXPECT_EQ(copy->parent(), arm);
  EXPECT_EQ(copy->transform().childCount(), 2);
  // The new copy is itself attached under the original's arm, yet the arm inside it has no
  // children.
  EXPECT_EQ(copy->transform().Find("arm")->childCount(), 0);

  // Destroyed parts are not copied; a destroyed original gives nothing.
  Destroy(body);
  GameObject* second = Instantiate(*original, nullptr);
  EXPECT_EQ(second->transform().Find("body"), nullptr);
  Destroy(original);
  // No frame has run since the Destroy, so the object's memory is still there to be referred to,
  // although it no longer counts as alive.
  EXPECT_EQ(Instantiate(*original, nullptr), nullptr);
  // Under a destroyed parent the copy goes down with it.
  GameObject* orphan = Instantiate(*second, original);
  // Already dead before the frame ends: it takes on the state of its parent as soon as it is made.
  EXPECT_FALSE(IsAlive(orphan));
  Frames(1);
  // The source of the orphan is not affected by the fate of its copy.
  EXPECT_TRUE(IsAlive(second));
  EXPECT_FALSE(IsAlive(orphan));
}

}  // namespace
}  // namespace engine
