/*
 * Checks the lifetimes of the singleton bases and the timed actions of AutoMgr. A scene singleton
 * is a component found in the scene or created on first access, a logic singleton exists only
 * after Create, and a plain one is built on first use. The AutoMgr tests advance engine time and
 * call LogicUpdate by hand, and count how often the actions run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/AutoMgr.h"
#include "framework/QvSingleton.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class SceneThing : public QvSingletonMonoBehavior<SceneThing> {
 public:
  int inits = 0;

 protected:
  void InitSingleton() override { ++inits; }
};

class Counter : public LogicSingleton<Counter> {
 public:
  static inline EnabledFlag IsEnabled;
  int inits = 0;
  void Init() override {
    ++inits;
    // Counter sets the flag but has no code to clear it; in the test it is the relaunch that turns
    // it off again.
    IsEnabled = true;
  }
};

class Plain : public QvSingleton<Plain> {
 public:
  int value = 0;
};

class SingletonTest : public test::PinloopTest {};

TEST_F(SingletonTest, SceneSingletonIsCreatedOnceNamedAfterItsType) {
  SceneThing* first = SceneThing::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "SceneThing");
  EXPECT_EQ(SceneThing::Instance(), first);
  EXPECT_EQ(first->inits, 1);
}

TEST_F(SingletonTest, SceneSingletonFoundInTheSceneIsTaken) {
  SceneThing* placed = engine::CreateGameObject("Placed")->AddComponent<SceneThing>();
  EXPECT_EQ(SceneThing::Instance(), placed);
  EXPECT_EQ(placed->inits, 1);
}

TEST_F(SingletonTest, SecondCopyRemovesItselfWithThreeErrors) {
  SceneThing* first = engine::CreateGameObject("A")->AddComponent<SceneThing>();
  SceneThing* second = engine::CreateGameObject("B")->AddComponent<SceneThing>();
  EXPECT_TRUE(engine::IsAlive(first));
  EXPECT_FALSE(engine::IsAlive(second));
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 3);
  EXPECT_TRUE(Logs().Contains("has instance destory typename:SceneThing, name:B"));
  // The second component is dead at once, but the frame gives the engine time to take its object
  // out of the scene before the lookup.
  Frames(1);
  EXPECT_EQ(engine::CurrentScene().Find("B"), nullptr);
  EXPECT_EQ(SceneThing::Instance(), first);
}

TEST_F(SingletonTest, DestroyedSceneSingletonIsMadeAgain) {
  SceneThing* first = SceneThing::Instance();
  engine::Destroy(first->gameObject());
  Frames(1);
  SceneThing* again = SceneThing::Instance();
  EXPECT_NE(again, nullptr);
  // inits belongs to the object, so 1 means a fresh component that was initialised once, not the
  // old one initialised again.
  EXPECT_EQ(again->inits, 1);
}

TEST_F(SingletonTest, LogicSingletonExistsOnlyAfterCreate) {
  EXPECT_EQ(Counter::Instance(), nullptr);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "Counter has not InitInstance!"));
  EXPECT_FALSE(Counter::IsEnabled);
  Counter* first = Counter::Create();
  EXPECT_TRUE(Counter::IsEnabled);
  Counter* second = Counter::Create();
  EXPECT_EQ(Counter::Instance(), second);
  EXPECT_EQ(second->inits, 1);
  (void)first;  // replaced without notice
  Relaunch();
  EXPECT_FALSE(Counter::IsEnabled);
  EXPECT_FALSE(Counter::HasInstance());
}

TEST_F(SingletonTest, PlainSingletonIsMadeOnFirstUse) {
  Plain::Instance().value = 5;
  EXPECT_EQ(Plain::Instance().value, 5);
  Plain::DestroyInstance();
  // Back to the default 0: the object that held 5 is gone and this access built another.
  EXPECT_EQ(Plain::Instance().value, 0);
}

class AutoMgrTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    mgr = AutoMgr::Create();
  }
  // Time moves before LogicUpdate in each round, so the manager sees the new frame's time step.
  void Run(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
      engine::Engine::Get().Tick(dt);
      mgr->LogicUpdate();
    }
  }
  AutoMgr* mgr = nullptr;
};

TEST_F(AutoMgrTest, StoppedTimerDoesNotAdvance) {
  int runs = 0;
  mgr->AddAction([] { return true; }, [&] { ++runs; });
  Run(120, 0.1);
  EXPECT_EQ(runs, 0);
  mgr->ToggleRunning();
  // The 12 s spent stopped do not count. Nine frames make 0.9 s and run nothing, two more make 1.1
  // s and run the action once, so the due point lies between them.
  Run(9, 0.1);
  EXPECT_EQ(runs, 0);
  Run(2, 0.1);
  EXPECT_EQ(runs, 1);
}

TEST_F(AutoMgrTest, ActionsRunInOrderAndSeeEarlierEffects) {
  std::vector<std::string> calls;
  int budget = 1;
  mgr->AddAction([&] { return budget > 0; }, [&] { --budget; calls.push_back("first"); });
  mgr->AddAction([&] { return budget > 0; }, [&] { calls.push_back("second"); });
  mgr->AddAction([] { return false; }, [&] { calls.push_back("never"); });
  mgr->mIsRunning = true;
  // Four frames make 1.2 s, enough for one pass. The first action lowers budget to 0 before the
  // second condition is asked; checking all conditions up front would also record "second".
  Run(4, 0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace pinloop
