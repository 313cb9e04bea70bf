/*
 * Checks the event queue of Simulation: events are scheduled with a delay in game time, and Tick
 * runs those that are due. Advancing time and running events are separate steps, so a test must
 * move the engine's frames first and then call Tick. Events are followed through an EventRef,
 * which finds nothing once the event is finished. Further cases cover rescheduling, pooling,
 * failures, clearing and the per-type model slots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "framework/Simulation.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using Calls = std::vector<std::string>;
using Call = Simulation::Call;

class SimulationTest : public test::PinloopTest {
 protected:
  // The label is copied into the action but the list is captured by reference, so `calls` must
  // outlive any Tick that can run the call.
  Call* CallIn(double delay, Calls& calls, std::string label) {
    Call* call = Simulation::ScheduleCall(delay);
    call->Action = [&calls, label] { calls.push_back(label); };
    return call;
  }
  void FrameAndTick(double dt) {
    Frames(1, dt);
    Simulation::Tick();
  }
};

TEST_F(SimulationTest, DueEventsRunInTickOrderAndSameTimeCallsBothRun) {
  Calls calls;
  CallIn(0.5, calls, "late-1");
  CallIn(0.25, calls, "early");
  CallIn(0.5, calls, "late-2");
  CallIn(1.0, calls, "later");
  FrameAndTick(0.125);
  EXPECT_TRUE(calls.empty());
  Frames(1, 0.125);
  Frames(1, 0.25);  // game time 0.5: three are due
  // Tick returns how many events remain queued: of the four scheduled, those at 0.25, 0.5 and 0.5
  // ran and the one at 1.0 is left.
  EXPECT_EQ(Simulation::Tick(), 1U);
  EXPECT_EQ(calls, (Calls{"early", "late-1", "late-2"}));  // equal ticks: in the order scheduled
}

TEST_F(SimulationTest, ZeroDelayRunsAtTheNextTick) {
  Calls calls;
  CallIn(0, calls, "now");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Simulation::Tick(), 0U);  // no time has to pass
  EXPECT_EQ(calls, (Calls{"now"}));
}

TEST_F(SimulationTest, CanceledCallNeverRunsAndIsGoneAfterItsTime) {
  Calls calls;
  Call* call = CallIn(0.25, calls, "canceled");
  const Simulation::EventRef ref = call->Ref();
  call->Cancel();
  FrameAndTick(0.125);
  ASSERT_EQ(Simulation::Find<Call>(ref), call);  // queued until its time
  EXPECT_FALSE(call->IsTriggered);
  FrameAndTick(0.125);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Simulation::Find<Call>(ref), nullptr);
  EXPECT_EQ(Simulation::Count(), 0U);
}

TEST_F(SimulationTest, RefOfAFiredCallFindsNothingSoALateCancelIsSafe) {
  Calls calls;
  const Simulation::EventRef ref = CallIn(0, calls, "ran")->Ref();
  bool triggered = false;
  // Find gives back the queued call itself, so its action can still be replaced; "ran" is
  // therefore never recorded.
  Simulation::Find<Call>(ref)->Action = [&] { triggered = true; };
  Simulation::Tick();
  EXPECT_TRUE(triggered);
  // Keeping the ref rather than the pointer makes this work: the lookup fails once the call has
  // run, so Cancel is not reached.
  if (Call* late = Simulation::Find<Call>(ref)) late->Cancel();
  EXPECT_EQ(Simulation::Find<Call>(ref), nullptr);
}

// Runs `runs` times, `delay` apart, by rescheduling itself.
struct Repeat : Simulation::TypedEvent<Repeat> {
  int runs = 0;
  double delay = 0;
  Calls* calls = nullptr;
  int cleanups = 0;
  void Execute() override {
    calls->push_back("run@" + std::to_string(engine::Time::frameCount()));
    // The count drops before the test, so runs = 3 gives two reschedules (2 left, 1 left) and the
    // third run ends the event.
    if (--runs > 0) Simulation::Reschedule(this, delay);
  }
  void Cleanup() override { ++cleanups; }
};

TEST_F(SimulationTest, SelfRescheduledEventStaysQueuedAndIsCleanedUpOnceAtTheEnd) {
  Calls calls;
  Repeat* ev = Simulation::Schedule<Repeat>(0.25);
  ev->runs = 3;
  ev->delay = 0.25;
  ev->calls = &calls;
  const Simulation::EventRef ref = ev->Ref();
  for (int i = 0; i < 3; ++i) {
    FrameAndTick(0.25);
    if (i < 2) {
      // Checked only after the first two runs, while the event is still queued. After the third it
      // is finished, and `ev` must not be read any more.
      ASSERT_EQ(Simulation::Find<Repeat>(ref), ev);
      EXPECT_EQ(ev->cleanups, 0);
    }
  }
  EXPECT_EQ(calls, (Calls{"run@1", "run@2", "run@3"}));
  EXPECT_EQ(Simulation::Find<Repeat>(ref), nullptr);
}

TEST_F(SimulationTest, ZeroDelayRescheduleWaitsForTheNextTick) {
  Calls calls;
  Repeat* ev = Simulation::Schedule<Repeat>(0);
  ev->runs = 3;
  ev->calls = &calls;
  // The rescheduled event is due at once, yet it is the one still counted here. If Tick also took
  // events queued while it runs, all three runs would happen in this call.
  EXPECT_EQ(Simulation::Tick(), 1U);
  EXPECT_EQ(calls.size(), 1U);
  Simulation::Tick();
  Simulation::Tick();
  EXPECT_EQ(calls.size(), 3U);
  EXPECT_EQ(Simulation::Count(), 0U);
}

struct Cached : Simulation::TypedEvent<Cached> {
  // Asks for the event to be kept for reuse after it has run, instead of being freed.
  Cached() { ShouldCache = true; }
  int value = 0;
  int cleanups = 0;
  void Execute() override {}
  void Cleanup() override { ++cleanups; }
};

TEST_F(SimulationTest, CachedEventGoesBackToItsPoolAfterCleanup) {
  Cached* first = Simulation::Schedule<Cached>(0);
  first->value = 7;
  const Simulation::EventRef firstRef = first->Ref();
  Simulation::Tick();
  EXPECT_EQ(Simulation::Find<Cached>(firstRef), nullptr);

  Cached* again = Simulation::New<Cached>();
  EXPECT_EQ(again, first);  // the pooled object
  EXPECT_EQ(again->cleanups, 1);
  // The object is the same but its ref is new, so a ref kept from the first use does not match the
  // second.
  EXPECT_NE(again->Ref(), firstRef);
  EXPECT_NE(Simulation::New<Cached>(), again);  // pool empty: a new one
}

struct Stray : Simulation::TypedEvent<Stray> {
  Stray() { ShouldCache = true; }
  void Execute() override {}
};

TEST_F(SimulationTest, CachedEventOfATypeWithoutPoolIsLoggedAndFreed) {
  // Built with make_unique and handed over, not made through Simulation, so no pool exists for its
  // type. ShouldCache then cannot be honoured, and the event is freed after an error is logged.
  const Simulation::EventRef ref = Simulation::Reschedule(std::make_unique<Stray>(), 0)->Ref();
  Simulation::Tick();
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "No Pool for: Stray"));
  EXPECT_EQ(Simulation::Find<Stray>(ref), nullptr);
}

TEST_F(SimulationTest, RescheduleOfAForeignEventIsRefused) {
  // This event lives on the stack and was never handed to the simulation. Queuing it by raw
  // pointer would leave the queue with an object it does not own, so the call returns null and
  // logs one error.
  Stray outside;
  EXPECT_EQ(Simulation::Reschedule(&outside, 0), nullptr);
  EXPECT_EQ(Simulation::Count(), 0U);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(SimulationTest, OnExecuteFollowsASuccessfulExecuteOnly) {
  Calls calls;
  // The hook is one static function shared by the whole Call type, so it outlives single events
  // and has to be emptied by ResetAll. IsTriggered is already set when it runs, hence "after"; the
  // canceled call does not reach it.
  Call::OnExecute() = [&](Call& call) { calls.push_back(call.IsTriggered ? "after" : "before"); };
  CallIn(0, calls, "action");
  CallIn(0, calls, "canceled")->Cancel();
  Simulation::Tick();
  EXPECT_EQ(calls, (Calls{"action", "after"}));
  engine::ResetAll();
  EXPECT_FALSE(Call::OnExecute());
}

TEST_F(SimulationTest, CallWithArgsSpreadsItsArguments) {
  std::string seen;
  auto* call = Simulation::Schedule<Simulation::CallWithArgs<std::string, int>>(0);
  call->Action = [&](std::string s, int n) { seen = s + std::to_string(n); };
  call->args = {"x", 3};
  Simulation::Tick();
  EXPECT_EQ(seen, "x3");
}

TEST_F(SimulationTest, FailingEventIsLoggedAndTheOthersStillRun) {
  Calls calls;
  Simulation::ScheduleCall(0)->Action = [] { throw std::runtime_error("boom"); };
  CallIn(0, calls, "next");
  // The throwing call was scheduled first, so "next" can run only if the exception is caught for
  // each event. The failed event is dropped too: nothing stays queued.
  EXPECT_EQ(Simulation::Tick(), 0U);
  EXPECT_EQ(calls, (Calls{"next"}));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(SimulationTest, ClearFreesQueuedEventsEvenFromInsideARunningOne) {
  Calls calls;
  const Simulation::EventRef later = CallIn(5, calls, "later")->Ref();
  Call* clearing = Simulation::ScheduleCall(0);
  clearing->Action = [&] {
    // The line after Clear still uses the lambda's captures, so the running event has to stay
    // alive until its action returns, even though the queue is emptied under it.
    Simulation::Clear();
    calls.push_back("cleared");
  };
  Simulation::Tick();
  EXPECT_EQ(calls, (Calls{"cleared"}));
  EXPECT_EQ(Simulation::Find<Call>(later), nullptr);
  EXPECT_EQ(Simulation::Count(), 0U);

  CallIn(0, calls, "after");
  Simulation::Clear();
  Simulation::Tick();
  // The one entry is "cleared" from before; "after" was removed from the queue before it could
  // run.
  EXPECT_EQ(calls.size(), 1U);
}

TEST_F(SimulationTest, ResetAllEmptiesTheQueue) {
  Calls calls;
  CallIn(0, calls, "stale");
  engine::ResetAll();
  EXPECT_EQ(Simulation::Tick(), 0U);
  EXPECT_TRUE(calls.empty());
}

struct World {
  int level = 0;
};

TEST_F(SimulationTest, ModelSlotHoldsOneObjectPerType) {
  EXPECT_EQ(Simulation::GetModel<World>(), nullptr);
  Simulation::SetModel(std::make_unique<World>(World{3}));
  ASSERT_NE(Simulation::GetModel<World>(), nullptr);
  EXPECT_EQ(Simulation::GetModel<World>()->level, 3);
  Simulation::DestroyModel<World>();
  EXPECT_EQ(Simulation::GetModel<World>(), nullptr);
  // Fills the slot again so that ResetAll has a model to remove; DestroyModel has just emptied it.
  Simulation::SetModel(std::make_unique<World>());
  engine::ResetAll();
  EXPECT_EQ(Simulation::GetModel<World>(), nullptr);
}

}  // namespace
}  // namespace pinloop
