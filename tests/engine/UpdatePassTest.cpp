// Which behaviours the frame passes visit as objects and components are
// turned on and off, before, during and between the passes.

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

class Ticker : public Component {
 public:
  Ticker(Calls* calls, std::string label, int order) : mCalls(calls), mLabel(std::move(label)) {
    SetExecutionOrder(order);
  }
  std::function<void()> onUpdate;
  void Reorder(int order) { SetExecutionOrder(order); }

 protected:
  void Update() override {
    mCalls->push_back(mLabel);
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { mCalls->push_back(mLabel + ".late"); }

 private:
  Calls* mCalls;
  std::string mLabel;
};

class UpdatePassTest : public pinloop::test::PinloopTest {
 protected:
  Calls calls;
  Ticker* Add(GameObject* o, const std::string& label, int order = 0) {
    return o->AddComponent<Ticker>(&calls, label, order);
  }
  Calls Frame() {
    calls.clear();
    Frames(1);
    return calls;
  }
};

TEST_F(UpdatePassTest, OffObjectsAndComponentsAreSkippedAndComeBack) {
  GameObject* pool = CreateGameObject("pool");
  GameObject* item = CreateGameObject("item", pool);
  GameObject* lone = CreateGameObject("lone");
  Ticker* a = Add(item, "a");
  Add(lone, "b");
  Frames(1);

  struct Case {
    std::string what;
    std::function<void()> change;
    Calls expected;
  };
  const Case cases[] = {
      {"all on", [] {}, {"a", "b", "a.late", "b.late"}},
      {"parent off", [&] { pool->SetActive(false); }, {"b", "b.late"}},
      {"parent on", [&] { pool->SetActive(true); }, {"a", "b", "a.late", "b.late"}},
      {"component off", [&] { a->SetEnabled(false); }, {"b", "b.late"}},
      {"on under an off parent",
       [&] {
         pool->SetActive(false);
         a->SetEnabled(true);
       },
       {"b", "b.late"}},
      {"parent on again", [&] { pool->SetActive(true); }, {"a", "b", "a.late", "b.late"}},
      {"moved under an off object",
       [&] {
         lone->SetActive(false);
         item->SetParent(lone);
       },
       {}},
      {"back to the root", [&] { item->SetParent(nullptr); }, {"a", "a.late"}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Frame(), c.expected) << c.what;
  }
}

TEST_F(UpdatePassTest, ChangesDuringAPassShowLaterInTheSamePass) {
  GameObject* first = CreateGameObject("first");
  GameObject* second = CreateGameObject("second");
  GameObject* third = CreateGameObject("third");
  Ticker* switcher = Add(first, "switch", -1);
  Add(second, "second");
  Add(third, "third");
  third->SetActive(false);
  Frames(1);

  // Turned on by an earlier behaviour: its Update comes in this pass; turned off: it does not.
  switcher->onUpdate = [&] {
    third->SetActive(true);
    second->SetActive(false);
  };
  EXPECT_EQ(Frame(), (Calls{"switch", "third", "switch.late", "third.late"}));
}

// Many behaviours turned on for the first time by an earlier one's Update: the
// list grows (and moves in memory) under the pass, and each new one still runs
// once, in order, in that same pass.
TEST_F(UpdatePassTest, ManyTurnedOnDuringAPassRunInThatPass) {
  GameObject* first = CreateGameObject("first");
  Ticker* switcher = Add(first, "switch", -1);
  std::vector<GameObject*> later;
  Calls expected{"switch"};
  for (int i = 0; i < 100; ++i) {
    GameObject* o = CreateGameObject("o" + std::to_string(i));
    Add(o, std::to_string(i));
    o->SetActive(false);
    later.push_back(o);
    expected.push_back(std::to_string(i));
  }
  Frames(1);
  switcher->onUpdate = [&] {
    for (GameObject* o : later) o->SetActive(true);
    switcher->onUpdate = nullptr;
  };
  Calls updates = Frame();
  std::erase_if(updates, [](const std::string& s) { return s.ends_with(".late"); });
  EXPECT_EQ(updates, expected);
}

// A callback that reshuffles which behaviours are on: each still runs at most
// once per pass, in order, and only if it is on when the pass reaches it.
TEST_F(UpdatePassTest, ReshufflesDuringAPassRunEachAtMostOnceInOrder) {
  struct Case {
    std::string what;
    std::function<void(std::vector<Ticker*>&)> change;  // run by the second behaviour
    Calls expected;
    Calls next;
  };
  const Case cases[] = {
      {"itself off, an earlier one on",
       [](std::vector<Ticker*>& t) {
         t[1]->SetEnabled(false);
         t[0]->SetEnabled(true);
       },
       {"1", "2", "3"},
       {"0", "2", "3"}},
      {"a later one off and on again", [](std::vector<Ticker*>& t) {
         t[2]->SetEnabled(false);
         t[2]->SetEnabled(true);
       },
       {"1", "2", "3"}, {"1", "2", "3"}},
      {"all the others off",
       [](std::vector<Ticker*>& t) {
         for (Ticker* other : {t[0], t[2], t[3]}) other->SetEnabled(false);
       },
       {"1"},
       {"1"}},
      {"a later one destroyed, a new one added",
       [this](std::vector<Ticker*>& t) {
         Destroy(t[2]->gameObject());
         Add(CreateGameObject("new"), "new", -1);
       },
       {"1", "3"},
       {"new", "1", "3"}},
  };
  for (const Case& c : cases) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 4; ++i) tickers.push_back(Add(CreateGameObject("o" + std::to_string(i)), std::to_string(i)));
    tickers[0]->SetEnabled(false);
    Frames(1);
    bool once = true;
    tickers[1]->onUpdate = [&] {
      if (once) c.change(tickers);
      once = false;
    };
    const auto updates = [](Calls all) {
      std::erase_if(all, [](const std::string& s) { return s.ends_with(".late"); });
      return all;
    };
    EXPECT_EQ(updates(Frame()), c.expected) << c.what;
    EXPECT_EQ(updates(Frame()), c.next) << c.what;
    for (GameObject* o : Engine::Get().scene().RootObjects()) Destroy(o);
    Frames(1);
  }
}

TEST_F(UpdatePassTest, AddedTurnedOnAndOffBeforeItsFirstPass) {
  GameObject* o = CreateGameObject("o");
  Ticker* t = Add(o, "t");
  o->SetActive(false);
  o->SetActive(true);
  t->SetEnabled(false);
  t->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"t", "t.late"}));
  Ticker* late = Add(o, "late");
  late->SetEnabled(false);
  EXPECT_EQ(Frame(), (Calls{"t", "t.late"}));
  late->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"t", "late", "t.late", "late.late"}));
}

TEST_F(UpdatePassTest, ReorderedBehaviourCanStillBeTurnedOnAndOff) {
  Add(CreateGameObject("x"), "x", 0);
  Ticker* a = Add(CreateGameObject("o"), "a", 1);
  Add(CreateGameObject("y"), "y", 2);
  Frames(1);
  a->SetEnabled(false);
  EXPECT_EQ(Frame(), (Calls{"x", "y", "x.late", "y.late"}));
  // Keeps its place in the order; turning it on and off must still reach it.
  a->Reorder(-5);
  a->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"x", "a", "y", "x.late", "a.late", "y.late"}));
  a->SetEnabled(false);
  EXPECT_EQ(Frame(), (Calls{"x", "y", "x.late", "y.late"}));
}

TEST_F(UpdatePassTest, DestroyedBehavioursLeaveTheOthersInStep) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 4; ++i) {
    objects.push_back(CreateGameObject("o" + std::to_string(i)));
    Add(objects.back(), std::to_string(i));
  }
  objects[1]->SetActive(false);
  Frames(1);
  Destroy(objects[0]);
  Destroy(objects[2]);
  EXPECT_EQ(Frame(), (Calls{"3", "3.late"}));
  objects[1]->SetActive(true);
  EXPECT_EQ(Frame(), (Calls{"1", "3", "1.late", "3.late"}));
}

// Classes that override only some of the passes: the ones they leave out
// are dropped after the first call, the others keep coming, Start included.
class StartsOnly : public Component {
 public:
  explicit StartsOnly(Calls* calls) : mCalls(calls) {}

 protected:
  void Start() override { mCalls->push_back("start"); }
  Calls* mCalls;
};
class UpdatesOnly : public StartsOnly {
 public:
  using StartsOnly::StartsOnly;

 protected:
  void Update() override { mCalls->push_back("update"); }
};
class LateOnly : public StartsOnly {
 public:
  using StartsOnly::StartsOnly;

 protected:
  void LateUpdate() override { mCalls->push_back("late"); }
};
// Overrides below a class that overrides nothing.
class LateBelowStartsOnly : public LateOnly {
 public:
  using LateOnly::LateOnly;

 protected:
  void LateUpdate() override { mCalls->push_back("late2"); }
};

TEST_F(UpdatePassTest, PassesAClassDoesNotOverrideAreLeftOutAfterTheFirstFrame) {
  struct Case {
    std::string what;
    std::function<Component*(GameObject*, Calls*)> add;
    Calls first;
    Calls later;
  };
  const Case cases[] = {
      {"neither", [](GameObject* o, Calls* c) { return o->AddComponent<StartsOnly>(c); }, {"start"}, {}},
      {"update only", [](GameObject* o, Calls* c) { return o->AddComponent<UpdatesOnly>(c); }, {"start", "update"},
       {"update"}},
      {"late only", [](GameObject* o, Calls* c) { return o->AddComponent<LateOnly>(c); }, {"start", "late"}, {"late"}},
      {"late, two levels down", [](GameObject* o, Calls* c) { return o->AddComponent<LateBelowStartsOnly>(c); },
       {"start", "late2"}, {"late2"}},
  };
  for (const Case& c : cases) {
    GameObject* o = CreateGameObject("o");
    Component* component = c.add(o, &calls);
    EXPECT_EQ(Frame(), c.first) << c.what;
    EXPECT_EQ(Frame(), c.later) << c.what;
    // Off and on again, and its object too: no second Start, the same passes.
    component->SetEnabled(false);
    EXPECT_EQ(Frame(), Calls{}) << c.what;
    component->SetEnabled(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Frame(), c.later) << c.what;
    Destroy(o);
    Frame();
  }
}

// Left out of one pass, still in order among those in it.
TEST_F(UpdatePassTest, LeftOutBehavioursKeepTheOthersInOrder) {
  GameObject* o = CreateGameObject("o");
  Add(o, "a");
  o->AddComponent<StartsOnly>(&calls);
  o->AddComponent<LateOnly>(&calls);
  Add(o, "b");
  Frames(1);
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "late", "b.late"}));
  Add(o, "c", -1);
  EXPECT_EQ(Frame(), (Calls{"c", "a", "b", "c.late", "a.late", "late", "b.late"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Takes the late pass only while it has work waiting, as a runner forwarding a jump does.
class LateWhenAsked : public Component {
 public:
  explicit LateWhenAsked(Calls* calls) : mCalls(calls) {}
  void Ask() {
    mAsked = true;
    SetWantsLateUpdate(true);
  }

 protected:
  void LateUpdate() override {
    SetWantsLateUpdate(false);
    mCalls->push_back(mAsked ? "late.work" : "late.idle");
    mAsked = false;
  }

 private:
  Calls* mCalls;
  bool mAsked = false;
};

TEST_F(UpdatePassTest, ABehaviourLeavesTheLatePassAndIsBroughtBackInOrder) {
  GameObject* o = CreateGameObject("o");
  Add(o, "a");
  auto* late = o->AddComponent<LateWhenAsked>(&calls);
  Add(o, "b");
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "late.idle", "b.late"}));
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "b.late"}));
  late->Ask();
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "late.work", "b.late"}));
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "b.late"}));
  // Asked while switched off: the work waits for it to be on again.
  late->SetEnabled(false);
  late->Ask();
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "b.late"}));
  late->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "late.work", "b.late"}));
  // Asked from another behaviour's Update: the same frame's late pass takes it.
  o->GetComponent<Ticker>()->onUpdate = [late] { late->Ask(); };
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "late.work", "b.late"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Takes the update pass only while it has work, as an idle particle effect does.
class UpdateWhenAsked : public Component {
 public:
  explicit UpdateWhenAsked(Calls* calls) : mCalls(calls) {}
  void Ask() { SetWantsUpdate(true); }

 protected:
  void Awake() override { SetWantsUpdate(false); }
  void Start() override { mCalls->push_back("u.start"); }
  void Update() override {
    mCalls->push_back("u.work");
    SetWantsUpdate(false);
  }
  void LateUpdate() override { mCalls->push_back("u.late"); }

 private:
  Calls* mCalls;
};

TEST_F(UpdatePassTest, ABehaviourLeavesTheUpdatePassAndIsBroughtBackInOrder) {
  GameObject* o = CreateGameObject("o");
  Ticker* a = Add(o, "a");
  auto* u = o->AddComponent<UpdateWhenAsked>(&calls);
  Ticker* b = Add(o, "b");
  // Out before its first pass: Start still runs in its place, and the late pass takes it.
  EXPECT_EQ(Frame(), (Calls{"a", "u.start", "b", "a.late", "u.late", "b.late"}));
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "u.late", "b.late"}));
  u->Ask();
  EXPECT_EQ(Frame(), (Calls{"a", "u.work", "b", "a.late", "u.late", "b.late"}));
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "u.late", "b.late"}));
  // Asked from a behaviour ahead of it: the same pass takes it.
  bool askNow = true;
  a->onUpdate = [&] {
    if (askNow) u->Ask();
    askNow = false;
  };
  EXPECT_EQ(Frame(), (Calls{"a", "u.work", "b", "a.late", "u.late", "b.late"}));
  // Asked from one behind it in the pass it left: the next pass takes it.
  askNow = true;
  a->onUpdate = [&] {
    if (askNow) u->Ask();
  };
  b->onUpdate = [&] {
    if (askNow) u->Ask();
    askNow = false;
  };
  EXPECT_EQ(Frame(), (Calls{"a", "u.work", "b", "a.late", "u.late", "b.late"}));
  EXPECT_EQ(Frame(), (Calls{"a", "u.work", "b", "a.late", "u.late", "b.late"}));
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "u.late", "b.late"}));
  // Asked while switched off: the work waits for it to be on again.
  u->SetEnabled(false);
  u->Ask();
  EXPECT_EQ(Frame(), (Calls{"a", "b", "a.late", "b.late"}));
  u->SetEnabled(true);
  EXPECT_EQ(Frame(), (Calls{"a", "u.work", "b", "a.late", "u.late", "b.late"}));
}


class Switched : public Ticker {
 public:
  using Ticker::Ticker;
  std::function<void()> onEnable;
  std::function<void()> onDisable;

 protected:
  void OnEnable() override {
    if (onEnable) onEnable();
  }
  void OnDisable() override {
    if (onDisable) onDisable();
  }
};

// Objects and components turned on or off by the OnEnable / OnDisable that
// another change set off, while its object's flags are already set and the
// rest of its behaviours not told yet: only what is on when the pass reaches
// it runs, in this frame and the next.
TEST_F(UpdatePassTest, ChangesMadeByEnableAndDisableCallbacksDuringAPass) {
  struct Case {
    std::string what;
    bool startOn;
    // Given the holder, its two behaviours and its child; returns the frame's change.
    std::function<std::function<void()>(GameObject*, Switched*, Switched*, GameObject*)> arrange;
    Calls frame;
    Calls next;
  };
  const Case cases[] = {
      {"turned on, its OnEnable turns it off again", false,
       [](GameObject* holder, Switched* a, Switched*, GameObject*) {
         a->onEnable = [holder] { holder->SetActive(false); };
         return [holder] { holder->SetActive(true); };
       },
       {"switch", "switch.late"},
       {"switch", "switch.late"}},
      {"turned off, its OnDisable turns off a sibling not told yet", true,
       [](GameObject* holder, Switched* a, Switched* b, GameObject*) {
         a->onDisable = [b] { b->SetEnabled(false); };
         return [holder, a] {
           holder->SetActive(false);
           a->onDisable = nullptr;
           holder->SetActive(true);
         };
       },
       {"switch", "a", "c", "switch.late", "a.late", "c.late"},
       {"switch", "a", "c", "switch.late", "a.late", "c.late"}},
      {"turned off, its OnDisable takes the child to the root", true,
       [](GameObject* holder, Switched* a, Switched*, GameObject* child) {
         a->onDisable = [child] { child->SetParent(nullptr); };
         return [holder] { holder->SetActive(false); };
       },
       {"switch", "c", "switch.late", "c.late"},
       {"switch", "c", "switch.late", "c.late"}},
  };
  for (const Case& c : cases) {
    GameObject* first = CreateGameObject("first");
    GameObject* holder = CreateGameObject("holder");
    GameObject* child = CreateGameObject("child", holder);
    Ticker* switcher = Add(first, "switch", -1);
    Switched* a = holder->AddComponent<Switched>(&calls, "a", 0);
    Switched* b = holder->AddComponent<Switched>(&calls, "b", 0);
    child->AddComponent<Switched>(&calls, "c", 0);
    if (!c.startOn) holder->SetActive(false);
    Frames(1);
    std::function<void()> change = c.arrange(holder, a, b, child);
    switcher->onUpdate = [&] {
      change();
      switcher->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), c.frame) << c.what;
    EXPECT_EQ(Frame(), c.next) << c.what;
    for (GameObject* o : {first, holder, child}) Destroy(o);
    Frames(1);
  }
}
}  // namespace
}  // namespace engine
