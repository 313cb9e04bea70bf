/*
 * Tests when components receive their life-cycle calls and when destroyed things go away. A
 * Recorder adds a line to the fixture's list for each callback, and a test compares the lines
 * gathered since it last emptied the list with the exact expected sequence. Hooks on the Recorder
 * let a test destroy or create things in the middle of Update or OnDestroy. Adding, activating and
 * reparenting call back at once, while Start, updates and the removal of destroyed objects need
 * Frames to run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Writes "name:Callback" for every life-cycle call; optional hooks run inside Update.
class Recorder : public Component {
 public:
  // The order is set while the component is being built, so it is in place before Awake. The list
  // is borrowed and must outlive the component.
  Recorder(Calls* calls, std::string label, int order = 0) : mCalls(calls), mLabel(std::move(label)) {
    SetExecutionOrder(order);
  }
  std::function<void()> onUpdate;
  std::function<void()> onDestroy;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // The line is written before the hook runs, so whatever the hook sets off is listed after the
    // call that caused it.
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }

 private:
  void Note(const char* what) { mCalls->push_back(mLabel + ":" + what); }
  Calls* mCalls;
  std::string mLabel;
};

class LifecycleTest : public pinloop::test::PinloopTest {
 protected:
  Calls calls;
  Recorder* Add(GameObject* o, const std::string& label, int order = 0) {
    return o->AddComponent<Recorder>(&calls, label, order);
  }
  // Hands over the gathered lines and leaves the list empty, so each check sees just what happened
  // since the one before. Called for its effect alone, it discards the calls of the set-up.
  Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, AwakeAndEnableOnAddThenStartBeforeFirstUpdate) {
  GameObject* o = CreateGameObject("o");
  Add(o, "a");
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
  Frames(2);
  // Start comes once, right before the first Update, and not again in the second frame.
  EXPECT_EQ(Take(), (Calls{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsActiveInHierarchy) {
  GameObject* parent = CreateGameObject("parent");
  GameObject* child = CreateGameObject("child", parent);
  parent->SetActive(false);
  Add(child, "c");
  // A whole frame passes and the component still has not woken, since its parent is inactive.
  Frames(1);
  EXPECT_TRUE(Take().empty());

  child->SetActive(false);
  parent->SetActive(true);  // child still inactive itself
  EXPECT_TRUE(Take().empty());
  child->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c:Awake", "c:OnEnable"}));

  // The child's own flag stays on while its parent is off, so switching the parent back on is
  // enough to enable it again.
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c:OnEnable"}));  // Awake only once
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
  GameObject* o = CreateGameObject("o");
  Recorder* a = Add(o, "a");
  a->SetEnabled(false);
  Frames(1);
  // Adding it had already enabled it, hence the pair of calls; switched off before its first
  // frame, it gets no Start.
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  a->SetEnabled(true);
  Frames(1);
  // The Start that was held back comes now, after OnEnable and before the first Update.
  EXPECT_EQ(Take(), (Calls{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
  GameObject* hidden = CreateGameObject("hidden");
  hidden->SetActive(false);
  GameObject* o = CreateGameObject("o");
  Add(o, "a");
  Take();
  ASSERT_TRUE(o->SetParent(hidden));
  EXPECT_EQ(Take(), (Calls{"a:OnDisable"}));
  ASSERT_TRUE(o->SetParent(nullptr));
  EXPECT_EQ(Take(), (Calls{"a:OnEnable"}));
  GameObject* inner = CreateGameObject("inner", o);
  // An object cannot become its own parent. This refusal and the next prevent a loop in the tree,
  // and a refused call leaves the parent as it was.
  EXPECT_FALSE(hidden->SetParent(hidden));
  EXPECT_FALSE(o->SetParent(inner)) << "a parent inside its own subtree is refused";
  EXPECT_EQ(o->parent(), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* o = CreateGameObject("o");
  Recorder* a = Add(o, "a");
  a->onUpdate = [&] {
    // Limited to the first frame, or each Update would add another. The order of -100 has no
    // effect in this frame but puts the newcomer ahead of a in the next.
    if (Time::frameCount() == 1) Add(o, "late", -100);
  };
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "late:Awake", "late:OnEnable",
                           "a:LateUpdate"}));
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"late:Start", "late:Update", "a:Update", "late:LateUpdate", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
  GameObject* first = CreateGameObject("first");
  GameObject* second = CreateGameObject("second");
  // Added before f0 although its object is the younger one: among equal orders it is the
  // component's age that counts.
  Add(second, "s0");
  Add(first, "f5", 5);
  Add(first, "f0");
  Add(second, "sMinus", -1);
  Take();
  Frames(1);
  Calls updates;
  for (const auto& c : Take()) {
    // The colon in the suffix matters, since "LateUpdate" also ends with "Update".
    if (c.ends_with(":Update")) updates.push_back(c.substr(0, c.find(':')));
  }
  EXPECT_EQ(updates, (Calls{"sMinus", "s0", "f0", "f5"}));
}

TEST_F(LifecycleTest, DestroyIsDoneAtEndOfFrameWithDisableAndDestroy) {
  GameObject* o = CreateGameObject("o");
  Recorder* a = Add(o, "a");
  Recorder* b = Add(o, "b");
  const Handle<Recorder> handleA = a;
  const Handle<GameObject> handleO = o;
  Frames(1);
  Take();

  // Inside the hook the object is already dead to each lookup, but its memory lasts until the end
  // of the frame, so calling a method on it still works.
  a->onUpdate = [&] {
    Destroy(o);
    EXPECT_FALSE(IsAlive(o));
    EXPECT_FALSE(IsAlive(a));
    EXPECT_EQ(handleA.Get(), nullptr);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(CurrentScene().Find("o"), nullptr);
    // Gives null because b, the only other Recorder, died together with its object.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  };
  Frames(1);
  // b is not updated once its object was destroyed earlier in the frame; both go down at the end.
  EXPECT_EQ(Take(), (Calls{"a:Update", "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
  EXPECT_EQ(handleA.Get(), nullptr);
  EXPECT_EQ(handleO.Get(), nullptr);
  EXPECT_TRUE(CurrentScene().Objects().empty());
  (void)b;
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsSubtreeChildrenFirst) {
  GameObject* root = CreateGameObject("root");
  GameObject* child = CreateGameObject("child", root);
  GameObject* grandChild = CreateGameObject("grandChild", child);
  GameObject* other = CreateGameObject("other");
  Add(root, "r");
  Add(child, "c");
  Add(grandChild, "g");
  Add(other, "o");
  Take();
  const Handle<GameObject> handleGrandChild = grandChild;
  Destroy(root);
  // Destroying the top marks the whole subtree at once, though the callbacks wait for the frame.
  EXPECT_FALSE(IsAlive(grandChild));
  EXPECT_EQ(handleGrandChild.Get(), nullptr);
  Frames(1);
  // The survivor goes through its full frame first. The others never get a Start, but they had
  // been woken and enabled, so they still get OnDisable and OnDestroy, deepest first.
  const Calls expected{"o:Start", "o:Update", "o:LateUpdate", "g:OnDisable", "g:OnDestroy",
                       "c:OnDisable", "c:OnDestroy", "r:OnDisable", "r:OnDestroy"};
  EXPECT_EQ(Take(), expected);
  ASSERT_EQ(CurrentScene().Objects().size(), 1U);
  EXPECT_EQ(CurrentScene().Objects()[0].get(), other);
}

TEST_F(LifecycleTest, DestroyingAComponentAndItsObjectInOneFrameCallsOnDestroyOnce) {
  GameObject* o = CreateGameObject("o");
  Recorder* a = Add(o, "a");
  Take();
  // Both requests fall in the same frame and cover the same component, which must still be taken
  // down once.
  Destroy(a);
  Destroy(o);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheOthers) {
  GameObject* o = CreateGameObject("o");
  Recorder* a = Add(o, "a");
  Add(o, "b");
  Frames(1);
  Take();
  Destroy(a);
  // The destroyed component was added first, so the lookup has to pass over it to reach b.
  EXPECT_EQ(o->GetComponent<Recorder>()->IsAlive(), true);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  // The list shrinks once the frame has ended.
  EXPECT_EQ(o->components().size(), 1U);
}

TEST_F(LifecycleTest, DestroyDuringUpdateOfAnotherComponentSkipsItsUpdate) {
  GameObject* killer = CreateGameObject("killer");
  GameObject* victim = CreateGameObject("victim");
  Recorder* k = Add(killer, "k");
  Add(victim, "v");
  Frames(1);
  Take();
  k->onUpdate = [&] { Destroy(victim); };
  Frames(1);
  // The killer was added first and so updates first; the victim loses the Update it would have had
  // later in the same frame.
  EXPECT_EQ(Take(), (Calls{"k:Update", "k:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
}

TEST_F(LifecycleTest, OnDestroyMayDestroyCreateAndAttachMore) {
  GameObject* o = CreateGameObject("o");
  GameObject* buddy = CreateGameObject("buddy");
  Recorder* a = Add(o, "a");
  Add(buddy, "b");
  // Runs while destroyed objects are being taken down, so it changes the scene in the middle of
  // that work.
  a->onDestroy = [&] {
    Destroy(buddy);
    // Anything put under a dying object goes down with it, never outlives it.
    GameObject* late = CreateGameObject("late", o);
    Add(late, "late");
    Add(o, "added");
  };
  Take();
  Destroy(o);
  Frames(1);
  // A second frame takes care of anything that the hook's changes left for later.
  Frames(1);
  EXPECT_TRUE(CurrentScene().Objects().empty());
  const Calls got = Take();
  // Only these two calls are required; which callbacks the latecomers receive is left open.
  for (const char* expected : {"a:OnDestroy", "b:OnDestroy"}) {
    EXPECT_NE(std::find(got.begin(), got.end(), expected), got.end()) << expected;
  }
}

TEST_F(LifecycleTest, ClearDestroysEverythingOnce) {
  GameObject* root = CreateGameObject("root");
  Add(CreateGameObject("child", root), "c");
  Add(root, "r");
  Take();
  CurrentScene().Clear();
  // Clear makes the calls itself, with no frame run, and keeps the order of children before
  // parents.
  EXPECT_EQ(Take(), (Calls{"c:OnDisable", "c:OnDestroy", "r:OnDisable", "r:OnDestroy"}));
  EXPECT_TRUE(CurrentScene().Objects().empty());
}

TEST_F(LifecycleTest, IsAliveOfAPointerWhoseObjectIsFreedIsFalse) {
  GameObject* o = CreateGameObject("o");
  Recorder* a = Add(o, "a");
  Destroy(o);
  Frames(1);
  // The memory is gone; the test must not read it.
  EXPECT_FALSE(IsAlive(o));
  // Components went with their object, and a null pointer counts as not alive.
  EXPECT_FALSE(IsAlive(a));
  EXPECT_FALSE(IsAlive(nullptr));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndDestroyed) {
  GameObject* hidden = CreateGameObject("hidden");
  Add(hidden, "h");
  hidden->SetActive(false);
  GameObject* gone = CreateGameObject("gone");
  Add(gone, "g");
  // No frame follows, so the object is still waiting to be removed when the searches below pass
  // over it.
  Destroy(gone);
  GameObject* shown = CreateGameObject("shown");
  Recorder* s = Add(shown, "s");
  EXPECT_EQ(FindObjectOfType<Recorder>(), s);
  EXPECT_EQ(CurrentScene().FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{s}));
  // The search by name passes over inactive objects, unlike Transform's Find, which goes by path.
  EXPECT_EQ(CurrentScene().Find("hidden"), nullptr);
  EXPECT_EQ(CurrentScene().Find("shown"), shown);
}

}  // namespace
}  // namespace engine
