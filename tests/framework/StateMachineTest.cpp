/*
 * Checks that a state machine calls the handlers registered for a state on entering, updating and
 * leaving it. Wire makes each handler add its name to a shared list, so the tests compare whole
 * call sequences. The same wiring is used on the plain class and on the component form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/QvPureStateMachine.h"
#include "framework/QvStateMachine.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

enum class Mode { Idle, Walk, Jump };

using Calls = std::vector<std::string>;

// Registers handlers for Idle (exit only) and Walk (all three); Jump has none.
template <typename Machine>
void Wire(Machine& m, Calls& calls) {
  m.RegisterHandler(Mode::Idle, StateHandlerRoot::ExitState, [&] { calls.push_back("Idle_ExitState"); });
  m.RegisterHandler(Mode::Walk, StateHandlerRoot::EnterState, [&] { calls.push_back("Walk_EnterState"); });
  m.RegisterHandler(Mode::Walk, StateHandlerRoot::SuperUpdate, [&] { calls.push_back("Walk_SuperUpdate"); });
  m.RegisterHandler(Mode::Walk, StateHandlerRoot::ExitState, [&] { calls.push_back("Walk_ExitState"); });
}

class Walker : public QvPureStateMachine<Mode> {
 public:
  explicit Walker(Calls& calls) : mCalls(calls) {}

 protected:
  // This hook and the late one surround the state's own update handler, and they run even when the
  // state has none.
  void EarlyGlobalSuperUpdate() override { mCalls.push_back("early"); }
  void LateGlobalSuperUpdate() override { mCalls.push_back("late"); }

 private:
  Calls& mCalls;
};

class StateMachineTest : public test::PinloopTest {};

TEST_F(StateMachineTest, ChangeExitsTheOldStateAndEntersTheNew) {
  Calls calls;
  Walker m(calls);
  Wire(m, calls);
  m.StateUpdate();  // the first state has no handlers yet
  EXPECT_EQ(calls, (Calls{"early", "late"}));
  calls.clear();

  m.SetCurrentState(Mode::Idle);  // already there: nothing happens
  EXPECT_TRUE(calls.empty());

  Frames(3, 0.25);
  m.SetCurrentState(Mode::Walk);
  m.StateUpdate();
  // Idle's exit did not run: the machine started without Idle's handlers taken.
  EXPECT_EQ(calls, (Calls{"Walk_EnterState", "early", "Walk_SuperUpdate", "late"}));
  EXPECT_EQ(m.currentState(), Mode::Walk);
  EXPECT_EQ(m.lastState, Mode::Idle);
  // Three frames of 0.25 s put the clock at 0.75 when Walk was entered.
  EXPECT_FLOAT_EQ(m.timeEnteredState, 0.75F);
  calls.clear();

  m.SetCurrentState(Mode::Jump);
  m.StateUpdate();
  // Jump has no handlers, so only Walk's exit and the two global hooks are heard. A missing
  // Walk_SuperUpdate shows that the old state's update handler was let go.
  EXPECT_EQ(calls, (Calls{"Walk_ExitState", "early", "late"}));
  EXPECT_EQ(m.lastState, Mode::Walk);
  calls.clear();

  m.SetCurrentState(Mode::Idle);
  m.SetCurrentState(Mode::Walk);
  // Idle's exit runs this time because Idle was entered by a state change, after its handlers had
  // been registered.
  EXPECT_EQ(calls, (Calls{"Idle_ExitState", "Walk_EnterState"}));
}

class Door : public QvStateMachine<Mode> {};

TEST_F(StateMachineTest, ComponentFormBehavesTheSame) {
  Calls calls;
  Door* door = engine::CreateGameObject("door")->AddComponent<Door>();
  Wire(*door, calls);
  door->SetCurrentState(Mode::Walk);
  door->StateUpdate();
  door->SetCurrentState(Mode::Idle);
  // Door does not override the global hooks, so no "early" or "late" appears, and entering Idle
  // adds nothing because it only has an exit handler.
  EXPECT_EQ(calls, (Calls{"Walk_EnterState", "Walk_SuperUpdate", "Walk_ExitState"}));
  EXPECT_EQ(door->lastState, Mode::Walk);
}

}  // namespace
}  // namespace pinloop
