/*
 * Tests the object tree: path and depth-first name searches, sibling order, component lookups by
 * type, and layers, tags and names. The fixture builds the same small tree afresh for each test,
 * and tests then reshape it by reparenting, deactivating or destroying parts and read the result
 * back through Transform, GameObject and the current scene. Small component classes with differing
 * bases give the lookups something to tell apart. Destroy takes effect on lookups at once, while
 * Frames(1) is run where a test needs the destruction itself carried out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// The label tells instances apart, so the order of a lookup's result can be compared as a list of
// strings.
class Marker : public Component {
 public:
  explicit Marker(std::string label = {}) : label(std::move(label)) {}
  std::string label;
};
class Other : public Component {};

// Comparing names instead of pointers makes a failed order check readable, but it cannot tell the
// fixture's two objects named "target" apart.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* o : objects) names.push_back(o->name());
  return names;
}

std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
  std::vector<std::string> labels;
  for (const Marker* m : markers) labels.push_back(m->label);
  return labels;
}

class HierarchyTest : public pinloop::test::PinloopTest {
 protected:
  // root
  //   a
  //     b
  //       target (deep)
  //     c
  //   target (shallow, second child of root)
  void SetUp() override {
    PinloopTest::SetUp();
    root = CreateGameObject("root");
    a = CreateGameObject("a", root);
    b = CreateGameObject("b", a);
    // Two objects share this name on purpose: this one lies deeper but comes earlier in a
    // depth-first walk than the one directly under root.
    deep = CreateGameObject("target", b);
    c = CreateGameObject("c", a);
    shallow = CreateGameObject("target", root);
  }
  // The fixture never deletes these, and a test that destroys an object must not follow its
  // pointer after the frame that removes it.
  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  GameObject* deep = nullptr;
  GameObject* shallow = nullptr;
};

TEST_F(HierarchyTest, FindByNameAndPath) {
  Transform& r = root->transform();
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Each part of a path must name a direct child of the object reached so far: "a/b/target" goes
  // through a and b to deep, while "target" alone stops at shallow. An empty part matches nothing,
  // so "a/" does not fall back to a.
  const Case cases[] = {
      {"a", a},
      {"a/b", b},
      {"a/b/target", deep},
      {"target", shallow},
      {"b", nullptr},  // not a direct child
      {"a/c/x", nullptr},
      {"a//b", nullptr},
      {"", nullptr},
      {"a/", nullptr},
  };
  for (const Case& cs : cases) {
    Transform* found = r.Find(cs.path);
    // Misses are expected among the cases, so the result is tested before it is followed. The
    // quotes keep the empty path visible in a failure message.
    EXPECT_EQ(found ? found->gameObject() : nullptr, cs.expected) << '"' << cs.path << '"';
  }
  EXPECT_EQ(r.FindDeep("target")->gameObject(), deep) << "depth first: the first subtree is searched to the bottom";
  EXPECT_EQ(r.FindDeep("c")->gameObject(), c);
  EXPECT_EQ(r.FindDeep("root"), nullptr) << "only descendants";
  EXPECT_EQ(r.FindDeep("nobody"), nullptr);

  b->SetActive(false);
  EXPECT_EQ(r.Find("a/b/target")->gameObject(), deep) << "inactive objects are found";
  // No frame runs after this, so the lookups below show that a destroyed object is passed over at
  // once. Its child deep goes with it, which leaves shallow as the only "target".
  Destroy(b);
  EXPECT_EQ(r.Find("a/b"), nullptr) << "destroyed ones are not";
  EXPECT_EQ(r.FindDeep("target")->gameObject(), shallow);
}

TEST_F(HierarchyTest, SiblingOrder) {
  GameObject* d = CreateGameObject("d", a);
  Transform& ta = a->transform();
  // Reads the child list anew on each call, so one lambda serves after each move.
  const auto order = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < ta.childCount(); ++i) names.push_back(ta.GetChild(i)->gameObject()->name());
    return names;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(d->transform().GetSiblingIndex(), 2);
  d->transform().SetAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<std::string>{"d", "b", "c"}));
  b->transform().SetAsLastSibling();
  EXPECT_EQ(order(), (std::vector<std::string>{"d", "c", "b"}));
  // The index is the place after the move: taking b out of d, c, b leaves d, c, and putting it in
  // at 1 gives d, b, c.
  b->transform().SetSiblingIndex(1);
  EXPECT_EQ(order(), (std::vector<std::string>{"d", "b", "c"}));
  // An index out of range is clamped: -5 means the first place, and 99 below means the last.
  c->transform().SetSiblingIndex(-5);
  EXPECT_EQ(order(), (std::vector<std::string>{"c", "d", "b"}));
  c->transform().SetSiblingIndex(99);
  EXPECT_EQ(order(), (std::vector<std::string>{"d", "b", "c"}));
  // With three children the valid indices are 0 to 2; one past either end gives null.
  EXPECT_EQ(ta.GetChild(3), nullptr);
  EXPECT_EQ(ta.GetChild(-1), nullptr);

  // A reparented object goes last among its new siblings.
  ASSERT_TRUE(shallow->SetParent(a));
  // The parent a already had three children, so the newcomer lands at index 3.
  EXPECT_EQ(shallow->transform().GetSiblingIndex(), 3);
}

// Objects leave a list in every kind of order, with moves and arrivals in
// between: the others keep their order, and the one asked for is the one that goes.
TEST_F(HierarchyTest, LeavingKeepsTheOthersInOrder) {
  // The index is a place in the list as it stands at that step, not a fixed object. An added
  // object ignores it, yet it must still be in range because the loop checks it for each step.
  struct Step {
    char op;  // 'l' leaves, 'f' goes first, 'a' adds one
    int index;
  };
  // Traced for the fourth case, from o0 to o5: o2 leaves, o5 goes first, then o1 and o3 leave from
  // place 2, which ends as o5, o0, o4.
  const std::vector<std::vector<Step>> cases = {
      {{'l', 0}, {'l', 0}, {'l', 0}, {'l', 0}},                        // oldest first
      {{'l', 5}, {'l', 4}, {'l', 3}},                                  // newest first
      {{'l', 2}, {'l', 2}, {'l', 1}, {'l', 2}},                        // the same place, then elsewhere
      {{'l', 2}, {'f', 4}, {'l', 2}, {'l', 2}},                        // a move between two leaves
      {{'l', 1}, {'a', 0}, {'l', 1}, {'f', 4}, {'l', 1}, {'l', 0}},    // arrivals and moves
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    // The same steps run on a parent's child list and on the scene's list of root objects; with a
    // null holder the objects are created as roots.
    for (const bool underParent : {true, false}) {
      GameObject* holder = underParent ? CreateGameObject("holder") : nullptr;
      GameObject* away = CreateGameObject("away");
      // The expected order, changed by hand alongside the engine's list and compared with it after
      // each step.
      std::vector<GameObject*> model;
      int made = 0;
      // The counter never goes back when objects leave, so names stay unique within a run and a
      // comparison by name is exact.
      const auto add = [&] {
        model.push_back(CreateGameObject("o" + std::to_string(made++), holder));
      };
      for (int i = 0; i < 6; ++i) add();
      const auto listed = [&] {
        // The root list also holds the fixture's root and the away object, so what is not in the
        // model is filtered out. The engine's order is kept, since that is what is being compared.
        const std::vector<GameObject*>& all = underParent ? holder->children() : CurrentScene().RootObjects();
        std::vector<GameObject*> ours;
        for (GameObject* o : all) {
          if (std::find(model.begin(), model.end(), o) != model.end()) ours.push_back(o);
        }
        return ours;
      };
      for (const Step& step : cases[c]) {
        ASSERT_LT(static_cast<std::size_t>(step.index), model.size());
        GameObject* o = model[static_cast<std::size_t>(step.index)];
        if (step.op == 'l') {
          // Moving under another parent is how an object leaves; it stays alive and goes down
          // later together with away.
          ASSERT_TRUE(o->SetParent(away));
          model.erase(model.begin() + step.index);
        } else if (step.op == 'f') {
          o->transform().SetAsFirstSibling();
          model.erase(model.begin() + step.index);
          model.insert(model.begin(), o);
        } else {
          add();
        }
        EXPECT_EQ(Names(listed()), Names(model)) << "case " << c << (underParent ? " under a parent" : " at the root");
      }
      for (GameObject* o : model) Destroy(o);
      Destroy(away);
      if (holder != nullptr) Destroy(holder);
      // Lets the destruction happen before the next run builds its own objects.
      Frames(1);
    }
  }
}

TEST_F(HierarchyTest, RootObjectsHaveASiblingOrderToo) {
  GameObject* second = CreateGameObject("second");
  GameObject* third = CreateGameObject("third");
  EXPECT_EQ(Names(CurrentScene().RootObjects()), (std::vector<std::string>{"root", "second", "third"}));
  third->transform().SetAsFirstSibling();
  EXPECT_EQ(third->transform().GetSiblingIndex(), 0);
  ASSERT_TRUE(a->SetParent(nullptr));
  // The detached object goes last among the roots, just as a reparented one goes last among its
  // new siblings.
  EXPECT_EQ(Names(CurrentScene().RootObjects()), (std::vector<std::string>{"third", "root", "second", "a"}));
  ASSERT_TRUE(second->SetParent(root));
  Destroy(third);
  Frames(1);
  EXPECT_EQ(Names(CurrentScene().RootObjects()), (std::vector<std::string>{"root", "a"}));
  // Once detached, a is the top of its own tree, so it is the root that b reports.
  EXPECT_EQ(&b->transform().root()->gameObject()->transform(), &a->transform());
  EXPECT_TRUE(deep->transform().IsChildOf(&a->transform()));
  // A transform counts as a child of itself here, so callers that want strict descendants must
  // rule out equality.
  EXPECT_TRUE(a->transform().IsChildOf(&a->transform()));
  EXPECT_FALSE(a->transform().IsChildOf(&root->transform()));
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

// Lookups by type give the very object asked for, also when Component is not
// the first base (the pointer moves on the way down), through classes in
// between, for interfaces, and when the answer is kept from an earlier lookup.
class Payload {
 public:
  virtual ~Payload() = default;
  int weight = 7;
};
class Tagged {
 public:
  virtual ~Tagged() = default;
  virtual int tagValue() const = 0;
};
// The order of the bases matters: with Component first the pointer would not need to move, and the
// tests below would lose their point.
class LateBase : public Payload, public Component {};
// Reaches Tagged by a branch that is not part of LateBase, so going from a Component to Tagged
// means crossing over inside the object.
class Leaf : public LateBase, public Tagged {
 public:
  int tagValue() const override { return 42; }
};

TEST_F(HierarchyTest, LookupsByTypeGiveTheObjectItself) {
  Leaf* leaf = b->AddComponent<Leaf>();
  c->AddComponent<Marker>("c");
  LateBase* late = c->AddComponent<LateBase>();
  // The second round asks the same questions again, misses included, so an answer remembered from
  // the first round is checked as well.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(b->GetComponent<Leaf>(), leaf);
    // The cast lets the compiler work out the base's address, which the lookup must match.
    EXPECT_EQ(b->GetComponent<LateBase>(), static_cast<LateBase*>(leaf));
    EXPECT_EQ(ComponentAs<Payload>(leaf), static_cast<Payload*>(leaf));
    EXPECT_EQ(ComponentAs<Tagged>(leaf)->tagValue(), 42);
    EXPECT_EQ(c->GetComponent<LateBase>(), late);
    EXPECT_EQ(c->GetComponent<LateBase>()->weight, 7);
    // A LateBase is not a Leaf: a lookup for a derived class must not accept an object of its
    // base.
    EXPECT_EQ(c->GetComponent<Leaf>(), nullptr);
    EXPECT_EQ(ComponentAs<Tagged>(late), nullptr);
  }
}

TEST_F(HierarchyTest, ComponentsInChildrenAndParents) {
  root->AddComponent<Marker>("root");
  b->AddComponent<Marker>("b");
  deep->AddComponent<Marker>("deep");
  c->AddComponent<Marker>("c");
  shallow->AddComponent<Marker>("shallow");
  shallow->AddComponent<Marker>("shallow2");
  a->AddComponent<Other>();

  // The walk visits an object before its children and takes siblings in order, so deep comes
  // before c. Two components on one object keep the order they were added in.
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>()),
            (std::vector<std::string>{"root", "b", "deep", "c", "shallow", "shallow2"}));
  EXPECT_EQ(a->GetComponentInChildren<Marker>()->label, "b");
  EXPECT_EQ(Labels(shallow->GetComponents<Marker>()), (std::vector<std::string>{"shallow", "shallow2"}));
  // On the way up b is passed because it has only a Marker, and a is the first with an Other. The
  // search starts at the object itself, as the next line shows.
  EXPECT_EQ(deep->GetComponentInParent<Other>(), a->GetComponent<Other>());
  EXPECT_EQ(deep->GetComponentInParent<Marker>()->label, "deep");

  // This also hides deep, which is still active itself but has an inactive parent.
  b->SetActive(false);
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"root", "c", "shallow", "shallow2"}));
  EXPECT_EQ(a->GetComponentInChildren<Marker>()->label, "c");
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>(true)),
            (std::vector<std::string>{"root", "b", "deep", "c", "shallow", "shallow2"}));
  // The object asked is skipped too when it is inactive, not only its children.
  EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Marker>(true)->label, "b");
  // Objects inactive in the hierarchy are passed over on the way up.
  EXPECT_EQ(deep->GetComponentInParent<Marker>()->label, "root");
  EXPECT_EQ(deep->GetComponentInParent<Marker>(true)->label, "deep");

  // The other Markers below a sit under the inactive b, so once this one is destroyed nothing is
  // left to find.
  Destroy(c->GetComponent<Marker>());
  EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(HierarchyTest, LayersTagsAndNames) {
  // Goes down from a and leaves its parent and its parent's other child on layer 0.
  a->SetLayerRecursively(5);
  EXPECT_EQ(a->layer(), 5);
  EXPECT_EQ(b->layer(), 5);
  EXPECT_EQ(deep->layer(), 5);
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(shallow->layer(), 0);

  EXPECT_EQ(b->tag(), "Untagged");
  b->SetTag("CheckPoint");
  c->SetTag("CheckPoint");
  EXPECT_TRUE(b->CompareTag("CheckPoint"));
  // With two matches the first is given, and b comes before c; once b is inactive the answer moves
  // on to c.
  EXPECT_EQ(CurrentScene().FindWithTag("CheckPoint"), b);
  EXPECT_EQ(CurrentScene().FindGameObjectsWithTag("CheckPoint"), (std::vector<GameObject*>{b, c}));
  b->SetActive(false);
  EXPECT_EQ(CurrentScene().FindWithTag("CheckPoint"), c);
  EXPECT_EQ(CurrentScene().FindWithTag("Nothing"), nullptr);

  c->SetName("renamed");
  EXPECT_EQ(root->transform().Find("a/renamed")->gameObject(), c);
}

// Lookups by type along a class tree whose classes have a second base: each
// class gives its own answer, first asked and kept.
struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};
class Plain : public Component {};
class Polite : public Greeter, public Component {
 public:
  std::string Greet() const override { return "hello"; }
};
// Its own greeting shows through a Polite pointer that the lookup by base gave the derived object
// intact.
class VeryPolite : public Polite {
 public:
  std::string Greet() const override { return "good day"; }
};

TEST_F(HierarchyTest, LookupsAlongAClassTree) {
  a->AddComponent<Plain>();
  b->AddComponent<Plain>();
  b->AddComponent<VeryPolite>();
  c->AddComponent<Polite>();
  struct Case {
    GameObject* on;
    const char* greeting;  // null: not Polite
    bool veryPolite;
  };
  // The Plain on a and b shares the Component base with Polite and nothing more, so it must not be
  // taken for one.
  const Case cases[] = {{a, nullptr, false}, {b, "good day", true}, {c, "hello", false}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& k : cases) {
      const Polite* polite = k.on->GetComponent<Polite>();
      EXPECT_EQ(polite != nullptr, k.greeting != nullptr) << k.on->name();
      // The check above does not stop the test on a mismatch, so both sides are tested before they
      // are used.
      if (polite != nullptr && k.greeting != nullptr) {
        EXPECT_EQ(polite->Greet(), k.greeting) << k.on->name();
      }
      EXPECT_EQ(k.on->GetComponent<VeryPolite>() != nullptr, k.veryPolite) << k.on->name();
      EXPECT_NE(k.on->GetComponent<Component>(), nullptr);
    }
  }
  // VeryPolite on b counts as a Polite, which together with the one on c makes two.
  EXPECT_EQ(root->GetComponentsInChildren<Polite>().size(), 2U);
  EXPECT_EQ(CurrentScene().FindObjectsOfType<Plain>().size(), 2U);
}

}  // namespace
}  // namespace engine
