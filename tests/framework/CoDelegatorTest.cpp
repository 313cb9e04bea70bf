/*
 * Checks the deferred calls and named routines of CoDelegator against the frame counter. Calls are
 * queued in frame 0 or from inside a running frame, Frames advances the engine, and the recorded
 * "label@frame" strings show both the order and the frame of each call. Queued calls are run by a
 * flush routine on the engine's routine host, so several tests also count, stop or destroy what
 * runs there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/CoDelegator.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using Calls = std::vector<std::string>;

// "label@frame", so a test can tell when each call ran.
std::function<void()> Note(Calls& calls, std::string label) {
  // The frame is read when the call runs, not when the note is made. The list is held by reference
  // and must outlive the queued call; the label is copied.
  return [&calls, label] { calls.push_back(label + "@" + std::to_string(engine::Time::frameCount())); };
}

engine::RoutineHost& Host() { return engine::Engine::Get().routines(); }

class CoDelegatorTest : public test::PinloopTest {};

TEST_F(CoDelegatorTest, CallsOfOneFrameRunInOrderInTheNextFrameThroughOneFlush) {
  Calls calls;
  CoDelegator::NextTickCall(Note(calls, "a"));
  CoDelegator::NextTickCall(Note(calls, "b"));
  CoDelegator::NextTickCall(Note(calls, "c"));
  // Three queued calls share one flush routine. Once the queue is empty the routine ends, which
  // the count of 0 at the end confirms.
  EXPECT_EQ(Host().Count(), 1U);
  EXPECT_TRUE(calls.empty());
  Frames(2);
  EXPECT_EQ(calls, (Calls{"a@1", "b@1", "c@1"}));
  EXPECT_EQ(CoDelegator::PendingNextTickCalls(), 0U);
  EXPECT_EQ(Host().Count(), 0U);
}

TEST_F(CoDelegatorTest, CallMadeByAFlushedCallRunsInTheFollowingFlush) {
  Calls calls;
  CoDelegator::NextTickCall([&] {
    Note(calls, "outer")();
    CoDelegator::NextTickCall(Note(calls, "inner"));
  });
  CoDelegator::WaitForEndCall([&] {
    Note(calls, "end-outer")();
    CoDelegator::WaitForEndCall(Note(calls, "end-inner"));
  });
  Frames(3);
  // Within a frame the next-tick flush comes before the end-of-frame one. A call queued during a
  // flush waits a full frame, so a call that keeps queueing itself cannot hold up the frame.
  EXPECT_EQ(calls, (Calls{"outer@1", "end-outer@1", "inner@2", "end-inner@2"}));
}

// Defers from its Update and notes its LateUpdate.
class Deferrer : public engine::Component {
 public:
  Calls* calls = nullptr;

 protected:
  void Update() override {
    // Limited to frame 1 because the test runs two frames and Update would otherwise queue a
    // second call.
    if (engine::Time::frameCount() == 1) CoDelegator::WaitForEndCall(Note(*calls, "end"));
  }
  void LateUpdate() override {
    if (engine::Time::frameCount() == 1) Note(*calls, "late")();
  }
};

TEST_F(CoDelegatorTest, EndCallRunsAfterTheLateUpdatesOfTheSameFrame) {
  Calls calls;
  engine::CreateGameObject("deferrer")->AddComponent<Deferrer>()->calls = &calls;
  Frames(2);
  // "end" was requested first, in Update, yet is noted after "late".
  EXPECT_EQ(calls, (Calls{"late@1", "end@1"}));
}

TEST_F(CoDelegatorTest, FailingCallIsLoggedAndTheRestOfTheFlushRuns) {
  Calls calls;
  CoDelegator::NextTickCall(Note(calls, "a"));
  CoDelegator::NextTickCall([] { throw std::runtime_error("broken"); });
  CoDelegator::NextTickCall(Note(calls, "c"));
  Frames(1);
  EXPECT_EQ(calls, (Calls{"a@1", "c@1"}));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "broken"));
  CoDelegator::NextTickCall(Note(calls, "later"));
  Frames(1);
  // The exception must not leave the queue stuck: a call made afterwards still gets its flush in
  // the next frame.
  EXPECT_EQ(calls.back(), "later@2");
}

TEST_F(CoDelegatorTest, CallsSurviveAStoppedFlushAndTheHostObjectGoing) {
  Calls calls;
  CoDelegator::NextTickCall(Note(calls, "a"));
  // Stopping by name returns how many routines were stopped. It ends the flush but leaves the
  // queued call in place.
  EXPECT_EQ(CoDelegator::StopRoutine("CoDelegator.NextTickCall"), 1);
  engine::Destroy(CoDelegator::Instance()->gameObject());
  Frames(1);
  EXPECT_TRUE(calls.empty());
  CoDelegator::NextTickCall(Note(calls, "b"));  // finds the flush gone and starts one
  Frames(1);
  // The new flush runs the kept call as well, in its original order but one frame late.
  EXPECT_EQ(calls, (Calls{"a@2", "b@2"}));
}

engine::Routine Ticker(Calls& calls, std::string label) {
  for (;;) {
    Note(calls, label)();
    co_await engine::NextFrame{};
  }
}

TEST_F(CoDelegatorTest, RoutinesStopByHandleByNameOrWithTheHost) {
  Calls calls;
  const engine::RoutineHandle a = CoDelegator::RunRoutine(Ticker(calls, "a"), "a");
  CoDelegator::RunRoutine(Ticker(calls, "b"), "b");
  CoDelegator::RunRoutine(Ticker(calls, "c"), "c");
  EXPECT_TRUE(CoDelegator::StopRoutine(a));
  EXPECT_FALSE(CoDelegator::StopRoutine(a));
  EXPECT_EQ(CoDelegator::StopRoutine(std::string("b")), 1);
  Frames(1);
  // A routine runs up to its first co_await as soon as it is started, hence the three notes at
  // frame 0. By frame 1 only the third is left.
  EXPECT_EQ(calls, (Calls{"a@0", "b@0", "c@0", "c@1"}));
  engine::Destroy(CoDelegator::Instance()->gameObject());
  Frames(2);
  EXPECT_EQ(calls.back(), "c@1");
  EXPECT_EQ(Host().Count(), 0U);
}

TEST_F(CoDelegatorTest, ResetAllDropsPendingCallsAndLaterCallsStillRun) {
  Calls calls;
  CoDelegator::NextTickCall(Note(calls, "stale"));
  CoDelegator::WaitForEndCall(Note(calls, "stale-end"));
  Relaunch();
  // Had the stale call stayed queued, it would run ahead of the fresh one in the flush below.
  EXPECT_EQ(CoDelegator::PendingNextTickCalls(), 0U);
  CoDelegator::NextTickCall(Note(calls, "fresh"));
  Frames(2);
  EXPECT_EQ(calls, (Calls{"fresh@1"}));
}

}  // namespace
}  // namespace pinloop
