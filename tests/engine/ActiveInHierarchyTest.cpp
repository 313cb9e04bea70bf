// activeInHierarchy is kept per object rather than walked up on each call;
// these tests hold it against the walk after every kind of change to the
// hierarchy, including changes made from inside OnEnable / OnDisable.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// The slow reference answer, worked out afresh from each object's own flag up to the root. Running
// past the root yields true, so a root with its flag on counts as active.
bool WalkedActive(const GameObject* o) {
  for (; o != nullptr; o = o->parent()) {
    if (!o->activeSelf()) return false;
  }
  return true;
}

// Checks the object and then its whole subtree. A mismatch is reported with the object's name and
// the step, and the walk goes on to the rest.
void ExpectInLine(const GameObject* o, const std::string& step) {
  EXPECT_EQ(o->activeInHierarchy(), WalkedActive(o)) << o->name() << " after " << step;
  for (const GameObject* child : o->children()) ExpectInLine(child, step);
}

// Starts from the roots only, since the recursion reaches everything below them. It covers the
// whole current scene, so a stale value in a tree that the step should not have touched is found
// as well.
void ExpectAllInLine(const std::string& step) {
  for (const auto& o : CurrentScene().Objects()) {
    if (o->parent() == nullptr) ExpectInLine(o.get(), step);
  }
}

using ActiveInHierarchyTest = pinloop::test::PinloopTest;

TEST_F(ActiveInHierarchyTest, FollowsEveryChangeOfFlagsAndParents) {
  // Two chains to begin with: a > b > c > d and e > f, all switched on.
  GameObject* a = CreateGameObject("a");
  GameObject* b = CreateGameObject("b", a);
  GameObject* c = CreateGameObject("c", b);
  GameObject* d = CreateGameObject("d", c);
  GameObject* e = CreateGameObject("e");
  GameObject* f = CreateGameObject("f", e);
  struct Step {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the objects come in
    // as arguments.
    void (*run)(GameObject* a, GameObject* b, GameObject* c, GameObject* d, GameObject* e, GameObject* f);
  };
  // The steps build on one another, so their order matters. After "a on, c still off", d is
  // inactive because of c; moving d under f turns it active, since e and f are on; "e off" then
  // turns it inactive again. Inserting or reordering a step changes what the later ones exercise.
  const Step steps[] = {
      {"a off", [](auto* a, auto*, auto*, auto*, auto*, auto*) { a->SetActive(false); }},
      {"c off below an inactive a", [](auto*, auto*, auto* c, auto*, auto*, auto*) { c->SetActive(false); }},
      {"a on, c still off", [](auto* a, auto*, auto*, auto*, auto*, auto*) { a->SetActive(true); }},
      {"d under f", [](auto*, auto*, auto*, auto* d, auto*, auto* f) { d->SetParent(f); }},
      {"e off with d under it", [](auto*, auto*, auto*, auto*, auto* e, auto*) { e->SetActive(false); }},
      {"c on", [](auto*, auto*, auto* c, auto*, auto*, auto*) { c->SetActive(true); }},
      {"b under inactive e keeping world placement",
       [](auto*, auto* b, auto*, auto*, auto* e, auto*) { b->SetParent(e, true); }},
      {"b to the root", [](auto*, auto* b, auto*, auto*, auto*, auto*) { b->SetParent(nullptr); }},
      {"e on", [](auto*, auto*, auto*, auto*, auto* e, auto*) { e->SetActive(true); }},
      {"f off, d below it", [](auto*, auto*, auto*, auto*, auto*, auto* f) { f->SetActive(false); }},
      {"f under c", [](auto*, auto*, auto* c, auto*, auto*, auto* f) { f->SetParent(c); }},
      {"b off", [](auto*, auto* b, auto*, auto*, auto*, auto*) { b->SetActive(false); }},
  };
  for (const Step& step : steps) {
    step.run(a, b, c, d, e, f);
    ExpectAllInLine(step.name);
  }
}

// Changes made by the callbacks that a change of activity sets off.
class Rearranger : public Component {
 public:
  // With a null pointer here OnEnable does nothing, so the component can be added first and armed
  // afterwards.
  GameObject* moveOnEnable = nullptr;
  GameObject* newParent = nullptr;
  GameObject* deactivateOnDisable = nullptr;

 protected:
  void OnEnable() override {
    if (moveOnEnable != nullptr) moveOnEnable->SetParent(newParent);
  }
  void OnDisable() override {
    if (deactivateOnDisable != nullptr) deactivateOnDisable->SetActive(false);
  }
};

TEST_F(ActiveInHierarchyTest, StaysInLineWhenCallbacksRearrangeTheTree) {
  GameObject* root = CreateGameObject("root");
  GameObject* child = CreateGameObject("child", root);
  GameObject* grandchild = CreateGameObject("grandchild", child);
  GameObject* other = CreateGameObject("other");
  // Both trees are off before the component is added, so its OnEnable first runs with the fields
  // set, at the activation below.
  other->SetActive(false);
  root->SetActive(false);
  auto* r = child->AddComponent<Rearranger>();
  r->moveOnEnable = grandchild;
  r->newParent = other;
  root->SetActive(true);  // OnEnable moves grandchild under the inactive other
  ExpectAllInLine("activation that moves a child away");
  // The grandchild was below root when the activation began but ended under an inactive parent. A
  // value handed down from root without looking at the new parent would be wrong here.
  EXPECT_FALSE(grandchild->activeInHierarchy());

  r->deactivateOnDisable = other;
  // Brings the grandchild to active under other, so the next step has something to switch off.
  other->SetActive(true);
  r->moveOnEnable = nullptr;
  // The grandchild no longer belongs to root's tree. It goes off only because the callback
  // switches other off in the middle of root's own change.
  root->SetActive(false);  // OnDisable deactivates other
  ExpectAllInLine("deactivation that deactivates another tree");
  EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST_F(ActiveInHierarchyTest, CopiesAndDestroyedTreesStayInLine) {
  GameObject* root = CreateGameObject("root");
  GameObject* child = CreateGameObject("child", root);
  GameObject* hidden = CreateGameObject("hidden", child);
  // Gives the copy an object that is on by its own flag but inactive through its parent, the case
  // where flag and kept value differ.
  CreateGameObject("below hidden", hidden);
  hidden->SetActive(false);
  GameObject* holder = CreateGameObject("holder");
  GameObject* copy = Instantiate(*root, holder);
  ASSERT_NE(copy, nullptr);
  ExpectAllInLine("copy under an active parent");
  // Switching the holder off and on must bring back the copy without waking what lies below the
  // copy of hidden.
  holder->SetActive(false);
  ExpectAllInLine("copy's parent off");
  holder->SetActive(true);
  ExpectAllInLine("copy's parent on");

  root->SetActive(false);
  Destroy(child);
  // Destroy is completed during the frame, so root is switched on again with the child already
  // gone.
  Frames(1, 1.0 / 60);
  ExpectAllInLine("a child destroyed under an inactive root");
  root->SetActive(true);
  ExpectAllInLine("root back on");
}

// Records whether its OnEnable / OnDisable last said on; may move an object
// once from inside one of them.
class MovingProbe : public Component {
 public:
  bool on = false;
  // Chooses the callback that makes the move: OnEnable when true, OnDisable when false.
  bool moveOnEnable = false;
  GameObject* move = nullptr;
  GameObject* to = nullptr;

 protected:
  void OnEnable() override {
    on = true;
    if (moveOnEnable) MoveOnce();
  }
  void OnDisable() override {
    on = false;
    if (!moveOnEnable) MoveOnce();
  }

 private:
  void MoveOnce() {
    if (move == nullptr) return;
    // The field is cleared before the move because SetParent can set off this component's
    // callbacks again, and a nested call then finds null and stops. The test also reads the null
    // as proof that the move took place.
    GameObject* target = std::exchange(move, nullptr);
    target->SetParent(to);
  }
};

TEST_F(ActiveInHierarchyTest, EveryChildIsToldWhenACallbackMovesASiblingAway) {
  struct Case {
    const char* name;
    bool switchOn;        // the parent is switched on (else off)
    bool movesItself;     // the first child moves itself (else the second child)
    bool toActiveParent;  // moved under an active object (else an inactive one)
  };
  const Case cases[] = {
      {"off, first moves itself to an active place", false, true, true},
      {"off, first moves itself to an inactive place", false, true, false},
      {"off, first moves the second to an active place", false, false, true},
      {"off, first moves the second to an inactive place", false, false, false},
      {"on, first moves itself to an active place", true, true, true},
      {"on, first moves itself to an inactive place", true, true, false},
      {"on, first moves the second to an active place", true, false, true},
      {"on, first moves the second to an inactive place", true, false, false},
  };
  for (const Case& c : cases) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* active = CreateGameObject("active");
    GameObject* inactive = CreateGameObject("inactive");
    inactive->SetActive(false);
    std::vector<MovingProbe*> probes;
    GameObject* children[3];
    // The third child never moves. It comes after the disturbance in the list and so shows whether
    // the parent's pass over its children lost its place.
    for (int i = 0; i < 3; ++i) {
      children[i] = CreateGameObject("child " + std::to_string(i), parent);
      probes.push_back(children[i]->AddComponent<MovingProbe>());
    }
    // Done before the probe is armed, so the callbacks of this preparation can't use up the one
    // move.
    if (c.switchOn) parent->SetActive(false);
    probes[0]->moveOnEnable = c.switchOn;
    probes[0]->move = c.movesItself ? children[0] : children[1];
    probes[0]->to = c.toActiveParent ? active : inactive;

    parent->SetActive(c.switchOn);

    EXPECT_EQ(probes[0]->move, nullptr) << c.name << ": the move did not happen";
    for (MovingProbe* p : probes) {
      // Each probe must have last heard the state it ended in. When the parent goes off and the
      // first child moves the second to the active place, the second must end with on true and the
      // third with on false.
      EXPECT_EQ(p->on, p->gameObject()->activeInHierarchy()) << c.name << ": " << p->gameObject()->name();
    }
    ExpectAllInLine(c.name);
    // Clears the three trees so that the next case starts without them in the scene-wide check.
    for (GameObject* o : {parent, active, inactive}) Destroy(o);
    Frames(1, 1.0 / 60);
  }
}

// Records being switched off; the first one frees a later sibling on the spot.
class FreeingProbe : public Component {
 public:
  bool toldOff = false;
  GameObject* freeOnDisable = nullptr;

 protected:
  void OnDisable() override {
    toldOff = true;
    if (GameObject* target = std::exchange(freeOnDisable, nullptr)) {
      // Destroy alone would leave the sibling in memory until later. The flush frees it right
      // here, while the parent is still going through its children.
      Destroy(target);
      CurrentScene().FlushDestroyed();
    }
  }
};

TEST_F(ActiveInHierarchyTest, ASiblingFreedByACallbackIsSkippedAndTheRestAreTold) {
  GameObject* parent = CreateGameObject("parent");
  FreeingProbe* probes[3];
  for (int i = 0; i < 3; ++i) probes[i] = CreateGameObject("child " + std::to_string(i), parent)->AddComponent<FreeingProbe>();
  // After the switch probes[1] points to freed memory and must not be read, so the handle is what
  // tells whether the object is gone.
  const Handle<GameObject> freed(probes[1]->gameObject());
  probes[0]->freeOnDisable = probes[1]->gameObject();

  parent->SetActive(false);

  EXPECT_FALSE(freed.Get());
  EXPECT_TRUE(probes[0]->toldOff);
  EXPECT_TRUE(probes[2]->toldOff);
  // The freed child must also have left the parent's list, leaving the first and the third.
  EXPECT_EQ(parent->children().size(), 2U);
  ExpectAllInLine("a sibling freed while switching off");
}

}  // namespace
}  // namespace engine
