#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// "label@frame", so a test can tell when each step ran.
void Note(Calls& calls, const std::string& label) {
  calls.push_back(label + "@" + std::to_string(Time::frameCount()));
}

// Counts live instances: a stopped routine must destroy its locals.
struct Guard {
  explicit Guard(int& live) : mLive(live) { ++mLive; }
  ~Guard() { --mLive; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  int& mLive;
};

Routine Frames3(Calls& calls, int& live) {
  Guard guard(live);
  Note(calls, "a");
  co_await NextFrame{};
  Note(calls, "b");
  co_await NextFrame{};
  Note(calls, "c");
}

Routine Forever(Calls& calls, std::string label) {
  for (;;) {
    Note(calls, label);
    co_await NextFrame{};
  }
}

Routine Sleep(Calls& calls, double seconds, bool realtime) {
  if (realtime) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  Note(calls, realtime ? "real" : "game");
}

Routine Child(Calls& calls) {
  Note(calls, "child-start");
  co_await NextFrame{};
  Note(calls, "child-end");
}

Routine Parent(Calls& calls) {
  Note(calls, "parent-start");
  co_await Child(calls);
  Note(calls, "parent-end");
}

Routine AwaitHandle(Calls& calls, RoutineHandle other) {
  co_await other;
  Note(calls, "awaited");
}

RoutineHost& Host() { return Engine::Get().routines(); }

class RoutineTest : public pinloop::test::PinloopTest {
 protected:
  Calls calls;
  int live = 0;
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
  const RoutineHandle h = Host().Start(Frames3(calls, live), "three");
  EXPECT_EQ(calls, (Calls{"a@0"}));
  EXPECT_TRUE(Host().IsRunning(h));
  Frames(3);
  EXPECT_EQ(calls, (Calls{"a@0", "b@1", "c@2"}));
  EXPECT_FALSE(Host().IsRunning(h));
  EXPECT_EQ(Host().Count(), 0U);
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, GameTimeWaitFollowsTimeScaleRealtimeWaitDoesNot) {
  Engine::Get().SetTimeScale(0.5);
  Host().Start(Sleep(calls, 1.0, false));
  Host().Start(Sleep(calls, 1.0, true));
  Frames(8, 0.25);  // 2 s real, 1 s game
  EXPECT_EQ(calls, (Calls{"real@4", "game@8"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
  Host().Start(Sleep(calls, 0.0, false));
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls, (Calls{"game@1"}));
}

Routine Until(Calls& calls, const bool& flag) {
  co_await WaitUntil{[&flag] { return flag; }};
  Note(calls, "until");
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool flag = true;
  Host().Start(Until(calls, flag));
  EXPECT_TRUE(calls.empty()) << "a condition already true still waits for the next frame";
  Frames(1);
  EXPECT_EQ(calls, (Calls{"until@1"}));

  calls.clear();
  flag = false;
  Host().Start(Until(calls, flag));
  Frames(3);
  EXPECT_TRUE(calls.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(calls, (Calls{"until@5"}));
}

class LateRecorder : public Component {
 public:
  explicit LateRecorder(Calls* calls) : mCalls(calls) {}
  Calls* mCalls;

 protected:
  void Update() override {
    Note(*mCalls, "update");
    if (Time::frameCount() == 1) Host().Start(EndOfFrame(*mCalls));
  }
  void LateUpdate() override { Note(*mCalls, "late"); }

 private:
  static Routine EndOfFrame(Calls& calls) {
    Note(calls, "routine");
    co_await WaitForEndOfFrame{};
    Note(calls, "end-of-frame");
    co_await WaitForEndOfFrame{};
    Note(calls, "end-of-frame");
  }
};

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
  CreateGameObject("o")->AddComponent<LateRecorder>(&calls);
  bool rendered = false;
  Engine::Get().SetRenderHook([&] { Note(calls, "render"); rendered = true; });
  Frames(2);
  EXPECT_TRUE(rendered);
  EXPECT_EQ(calls, (Calls{"update@1", "routine@1", "late@1", "render@1", "end-of-frame@1", "update@2", "late@2",
                          "render@2", "end-of-frame@2"}));
}

// The end-of-frame pass is skipped while nobody waits for it: the account of
// those waiting must hold through routines that stop, finish or wait otherwise.
TEST_F(RoutineTest, EndOfFrameWaitersAreResumedWhileOthersStopOrChangeTheirWait) {
  const auto everyEnd = [](Calls& c, std::string label) -> Routine {
    for (;;) {
      co_await WaitForEndOfFrame{};
      Note(c, label);
    }
  };
  const auto endThenFrame = [](Calls& c) -> Routine {
    co_await WaitForEndOfFrame{};
    Note(c, "once");
    co_await NextFrame{};
    co_await NextFrame{};
    co_await WaitForEndOfFrame{};
    Note(c, "again");
  };
  const RoutineHandle stopped = Host().Start(everyEnd(calls, "stopped"));
  Host().Start(endThenFrame(calls));
  EXPECT_TRUE(Host().Stop(stopped));
  Frames(1);
  EXPECT_EQ(calls, (Calls{"once@1"}));
  Host().Start(everyEnd(calls, "late"));
  Frames(3);
  EXPECT_EQ(calls, (Calls{"once@1", "late@2", "again@3", "late@3", "late@4"}));
  EXPECT_EQ(Host().Count(), 1U);
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesTheParentAsSoonAsItEnds) {
  Host().Start(Parent(calls), "parent");
  EXPECT_EQ(calls, (Calls{"parent-start@0", "child-start@0"}));
  Frames(2);
  EXPECT_EQ(calls, (Calls{"parent-start@0", "child-start@0", "child-end@1", "parent-end@1"}));
  EXPECT_EQ(Host().Count(), 0U);
}

TEST_F(RoutineTest, AwaitingAHandle) {
  const RoutineHandle three = Host().Start(Frames3(calls, live));
  Host().Start(AwaitHandle(calls, three));
  Frames(3);
  EXPECT_EQ(calls, (Calls{"a@0", "b@1", "c@2", "awaited@2"}));

  calls.clear();
  Host().Start(AwaitHandle(calls, three));  // already finished: no wait
  Host().Start(AwaitHandle(calls, RoutineHandle{}));
  EXPECT_EQ(calls, (Calls{"awaited@3", "awaited@3"}));
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineEndsTheWait) {
  const RoutineHandle forever = Host().Start(Forever(calls, "f"));
  Host().Start(AwaitHandle(calls, forever));
  Frames(1);
  EXPECT_TRUE(Host().Stop(forever));
  EXPECT_EQ(calls, (Calls{"f@0", "f@1", "awaited@1"}));
}

// The host tells waiters only while some routine waits for another or is
// nested: that account must survive waiters that stop or wait again.
TEST_F(RoutineTest, WaitersAreToldAfterOthersStoppedOrWaitedAgain) {
  const RoutineHandle first = Host().Start(Forever(calls, "f"));
  const RoutineHandle second = Host().Start(Forever(calls, "s"));
  const RoutineHandle quitter = Host().Start(AwaitHandle(calls, first));
  Host().Start([](Calls& c, RoutineHandle a, RoutineHandle b) -> Routine {
    co_await a;
    Note(c, "after-a");
    co_await b;
    Note(c, "after-b");
  }(calls, first, second));
  Frames(1);
  EXPECT_TRUE(Host().Stop(quitter));
  Host().Start(Sleep(calls, 0, false));  // ends unrelated to any waiter
  Frames(1);
  calls.clear();
  EXPECT_TRUE(Host().Stop(first));
  EXPECT_EQ(calls, (Calls{"after-a@2"}));
  EXPECT_TRUE(Host().Stop(second));
  EXPECT_EQ(calls, (Calls{"after-a@2", "after-b@2"}));
  EXPECT_EQ(Host().Count(), 0U);
}

TEST_F(RoutineTest, StopByHandleAndByName) {
  const RoutineHandle a = Host().Start(Frames3(calls, live), "x");
  // A name kept as a literal is the same name.
  Host().Start(Frames3(calls, live), LiteralName{"x"});
  Host().Start(Forever(calls, "y"), "y");
  EXPECT_EQ(live, 2);
  EXPECT_TRUE(Host().Stop(a));
  EXPECT_FALSE(Host().Stop(a));
  EXPECT_FALSE(Host().Stop(RoutineHandle{}));
  EXPECT_EQ(live, 1);
  EXPECT_EQ(Host().StopByName("x"), 1);
  EXPECT_EQ(Host().StopByName("x"), 0);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(Host().Count(), 1U);
  Host().StopAll();
  EXPECT_EQ(Host().Count(), 0U);
  calls.clear();
  Frames(2);
  EXPECT_TRUE(calls.empty());
}

Routine StopsItself(Calls& calls, RoutineHost& host, std::string name) {
  Note(calls, "before");
  co_await NextFrame{};
  host.StopByName(name);
  Note(calls, "rest of the step runs");
  co_await NextFrame{};
  Note(calls, "never");
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  Host().Start(StopsItself(calls, Host(), "self"), "self");
  Frames(3);
  EXPECT_EQ(calls, (Calls{"before@0", "rest of the step runs@1"}));
  EXPECT_EQ(Host().Count(), 0U);
}

Routine StopsEverything(Calls& calls, RoutineHost& host) {
  co_await NextFrame{};
  host.StopAll();
  Note(calls, "after StopAll");
  co_await NextFrame{};
  Note(calls, "never");
}

TEST_F(RoutineTest, StopAllFromInsideARoutineStopsItToo) {
  const RoutineHandle waited = Host().Start(Forever(calls, "f"));
  Host().Start(AwaitHandle(calls, waited));
  Host().Start(StopsEverything(calls, Host()));
  Frames(3);
  // The waiter was stopped as well: it must not resume because its target went away.
  EXPECT_EQ(calls, (Calls{"f@0", "f@1", "after StopAll@1"}));
  EXPECT_EQ(Host().Count(), 0U);
}

// Touches its own members after every wait, as game routines do.
class Walker : public Component {
 public:
  int steps = 0;
  int* live = nullptr;
  RoutineHandle Begin() { return Host().Start(Outer(), "walk", this); }

 private:
  Routine Outer() {
    Guard guard(*live);
    co_await Inner();
    ++steps;
  }
  Routine Inner() {
    Guard guard(*live);
    for (;;) {
      co_await NextFrame{};
      ++steps;
    }
  }
};

TEST_F(RoutineTest, RoutinesOfADestroyedOwnerStopWithTheirNestedRoutines) {
  GameObject* o = CreateGameObject("walker");
  Walker* w = o->AddComponent<Walker>();
  w->live = &live;
  const RoutineHandle h = w->Begin();
  Frames(2);
  EXPECT_EQ(w->steps, 2);
  EXPECT_EQ(live, 2);
  Destroy(o);
  Frames(3);  // a resumed nested routine would touch the freed component
  EXPECT_FALSE(Host().IsRunning(h));
  EXPECT_EQ(Host().Count(), 0U);
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, RoutinesOfADeactivatedOwnerStop) {
  GameObject* o = CreateGameObject("walker");
  Walker* w = o->AddComponent<Walker>();
  w->live = &live;
  w->Begin();
  Frames(1);
  o->SetActive(false);
  Frames(2);
  EXPECT_EQ(w->steps, 1);
  EXPECT_EQ(Host().Count(), 0U);
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartARoutine) {
  GameObject* o = CreateGameObject("walker");
  Walker* w = o->AddComponent<Walker>();
  w->live = &live;
  o->SetActive(false);
  EXPECT_FALSE(w->Begin());
  EXPECT_EQ(live, 0);
  EXPECT_EQ(Host().Count(), 0U);
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Routine walk not started"));
  EXPECT_FALSE(Host().Start(Frames3(calls, live), LiteralName{"literal"}, w));
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Routine literal not started"));
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItAwaitsDirectly) {
  const RoutineHandle parent = Host().Start(Parent(calls));
  EXPECT_EQ(Host().Count(), 2U);
  Host().Stop(parent);
  EXPECT_EQ(Host().Count(), 0U);
  Frames(2);
  EXPECT_EQ(calls, (Calls{"parent-start@0", "child-start@0"}));
}

Routine Throws(Calls& calls) {
  Note(calls, "throws");
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
  Host().Start(Throws(calls));
  Frames(2);
  EXPECT_EQ(Host().Count(), 0U);
  EXPECT_TRUE(Logs().Contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, ResetStopsEverythingAndFreesTheFrames) {
  Host().Start(Frames3(calls, live));
  Host().Start(Parent(calls));
  EXPECT_EQ(live, 1);
  Engine::Get().Reset();
  EXPECT_EQ(Host().Count(), 0U);
  EXPECT_EQ(live, 0);
}

// Routines started while the frame pass is under way, from a routine and from
// a WaitUntil condition, run at once to their first wait and are resumed from
// the next frame on; finished ones keep no place that a later one could take.
TEST_F(RoutineTest, RoutinesStartedDuringThePassWaitForTheNextFrame) {
  int started = 0;
  const auto spawner = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      Host().Start(Forever(calls, "spawned" + std::to_string(++started)));
    }
  };
  bool once = false;
  const auto fromCondition = [&]() -> Routine {
    co_await WaitUntil{[&] {
      if (!once) Host().Start(Forever(calls, "from-condition"));
      once = true;
      return true;
    }};
  };
  Host().Start(spawner());
  Host().Start(fromCondition());
  Frames(2);
  EXPECT_EQ(calls, (Calls{"spawned1@1", "from-condition@1", "spawned2@2", "spawned1@2", "from-condition@2"}));
}

TEST_F(RoutineTest, ManyShortRoutinesLeaveOnlyTheLiveOnes) {
  std::vector<RoutineHandle> done;
  RoutineHandle keeper = Host().Start(Forever(calls, "keep"));
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 40; ++i) done.push_back(Host().Start(Sleep(calls, 0, false)));
    Frames(1);
  }
  // Without a frame in between, too.
  for (int i = 0; i < 100; ++i) {
    RoutineHandle h = Host().Start(Sleep(calls, 0, false));
    Host().Stop(h);
    done.push_back(h);
  }
  EXPECT_EQ(Host().Count(), 1U);
  EXPECT_TRUE(Host().IsRunning(keeper));
  for (RoutineHandle h : done) EXPECT_FALSE(Host().IsRunning(h));
  EXPECT_TRUE(Host().Stop(keeper));
  EXPECT_EQ(Host().Count(), 0U);
}

// Notes when its routine's frame is destroyed, which is when the routine is finished.
struct NoteAtEnd {
  NoteAtEnd(Calls& calls, std::string label) : mCalls(calls), mLabel(std::move(label)) {}
  ~NoteAtEnd() { Note(mCalls, mLabel); }
  NoteAtEnd(const NoteAtEnd&) = delete;
  NoteAtEnd& operator=(const NoteAtEnd&) = delete;
  Calls& mCalls;
  std::string mLabel;
};

Routine SleepsLong(Calls& calls) {
  NoteAtEnd end(calls, "sleeper finished");
  co_await WaitForSeconds{100};
}

Routine RunsAt(std::uint64_t frame, std::function<void()> change) {
  while (Time::frameCount() < frame) co_await NextFrame{};
  change();
}

class Holder : public Component {};

// Runs a change once, in its Update.
class ChangeInUpdate : public Component {
 public:
  std::function<void()> change;

 protected:
  void Update() override {
    if (!change) return;
    const std::function<void()> now = std::move(change);
    change = nullptr;
    now();
  }
};

TEST_F(RoutineTest, ASleeperWhoseOwnerGoesIsFinishedInThatFramesPassInItsPlace) {
  // After quiet frames the pass stops asking the owners; each way an owner
  // can go must still finish the sleeper in the same pass, before the routine
  // started after it runs, wherever the change was made.
  struct Case {
    std::string name;
    bool fromEarlierRoutine;  // else from an Update of that frame
    std::function<void(GameObject* owner, Holder* holder, GameObject* inactive)> change;
  };
  const Case cases[] = {
      {"owner deactivated", false, [](GameObject* o, Holder*, GameObject*) { o->SetActive(false); }},
      {"owner's parent deactivated", false, [](GameObject* o, Holder*, GameObject*) { o->parent()->SetActive(false); }},
      {"owner moved under an inactive object", false,
       [](GameObject* o, Holder*, GameObject* inactive) { o->SetParent(inactive); }},
      {"owner's object destroyed", false, [](GameObject* o, Holder*, GameObject*) { Destroy(o); }},
      {"owner component destroyed alone", false, [](GameObject*, Holder* h, GameObject*) { Destroy(h); }},
      {"owner deactivated by an earlier routine", true, [](GameObject* o, Holder*, GameObject*) { o->SetActive(false); }},
      {"owner component destroyed by an earlier routine", true, [](GameObject*, Holder* h, GameObject*) { Destroy(h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    GameObject* parent = CreateGameObject("parent");
    GameObject* owner = CreateGameObject("owner", parent);
    GameObject* inactive = CreateGameObject("inactive");
    inactive->SetActive(false);
    Holder* holder = owner->AddComponent<Holder>();
    auto* changer = CreateGameObject("changer")->AddComponent<ChangeInUpdate>();
    const std::uint64_t at = Time::frameCount() + 4;
    const auto change = [&c, owner, holder, inactive] { c.change(owner, holder, inactive); };
    RoutineHandle early;
    if (c.fromEarlierRoutine) early = Host().Start(RunsAt(at, change));
    const RoutineHandle sleeper = Host().Start(SleepsLong(calls), "sleeper", holder);
    // Sleepers around it, so the pass could go by its part of the list.
    Calls quiet;
    for (int i = 0; i < 70; ++i) Host().Start(SleepsLong(quiet), "filler");
    const RoutineHandle tick = Host().Start(Forever(calls, "tick"));
    Frames(3);
    calls.clear();
    if (!c.fromEarlierRoutine) changer->change = change;
    Frames(1);
    const std::string frame = "@" + std::to_string(at);
    EXPECT_EQ(calls, (Calls{"sleeper finished" + frame, "tick" + frame}));
    EXPECT_FALSE(Host().IsRunning(sleeper));
    Host().Stop(tick);
    Host().Stop(early);
    Host().StopByName("filler");
    for (GameObject* o : {parent, inactive, changer->gameObject()}) Destroy(o);
    Frames(1);
  }
}

Routine DeactivatesItsOwnerThenSleeps(Calls& calls, GameObject* owner) {
  NoteAtEnd end(calls, "self-stopper finished");
  co_await NextFrame{};
  owner->SetActive(false);
  co_await WaitForSeconds{100};
}

TEST_F(RoutineTest, ARoutineThatTakesItsOwnerAwayIsFinishedByTheNextPass) {
  // The owner went while the routine ran, when nothing counted it as sleeping.
  GameObject* owner = CreateGameObject("owner");
  Holder* holder = owner->AddComponent<Holder>();
  Host().Start(SleepsLong(calls), "quiet", CreateGameObject("other")->AddComponent<Holder>());
  const RoutineHandle h = Host().Start(DeactivatesItsOwnerThenSleeps(calls, owner), "self", holder);
  Host().Start(Forever(calls, "tick"));
  Frames(3);
  EXPECT_EQ(calls, (Calls{"tick@0", "tick@1", "self-stopper finished@2", "tick@2", "tick@3"}));
  EXPECT_FALSE(Host().IsRunning(h));
}

TEST_F(RoutineTest, LongSleepersDoNotHideRoutinesStartedOrMovedAmongThem) {
  // The pass goes by stretches of the list where everything sleeps long; a
  // routine started there, or moved there when the finished ones are dropped,
  // must still run every frame.
  Calls quiet;
  for (int i = 0; i < 20; ++i) Host().Start(SleepsLong(quiet), "long");
  for (int i = 0; i < 80; ++i) Host().Start(Sleep(quiet, 0, false), "short");
  Host().Start(Forever(calls, "moved"));
  Frames(3);  // the short ones end; the list is compacted and "moved" comes forward
  // Past the stretch "moved" is in, and a frame to find them all asleep.
  for (int i = 0; i < 16; ++i) Host().Start(SleepsLong(quiet), "long");
  Frames(1);
  Host().Start(Forever(calls, "started"));
  Frames(2);
  EXPECT_EQ(calls, (Calls{"moved@0", "moved@1", "moved@2", "moved@3", "moved@4", "started@4", "moved@5", "started@5",
                          "moved@6", "started@6"}));
  Host().StopByName("long");  // they note into `quiet`
}

Routine SleepThenNote(Calls& calls, double seconds, std::string label) {
  co_await WaitForSeconds{seconds};
  Note(calls, label);
}

TEST_F(RoutineTest, SleepersDueInOneFrameResumeInStartOrderAmongTheOthers) {
  // Wakes in another order than the starts, two alike, and a routine
  // checked every frame among them.
  Host().Start(SleepThenNote(calls, 0.2, "s1"));
  Host().Start(SleepThenNote(calls, 0.05, "s2"));
  const RoutineHandle tick = Host().Start(Forever(calls, "tick"));
  Host().Start(SleepThenNote(calls, 0.1, "s3"));
  Host().Start(SleepThenNote(calls, 0.05, "s4"));
  Host().Start(SleepThenNote(calls, 0.4, "later"));
  calls.clear();
  Frames(2, 0.25);
  EXPECT_EQ(calls, (Calls{"s1@1", "s2@1", "tick@1", "s3@1", "s4@1", "tick@2", "later@2"}));
  Host().Stop(tick);
}

TEST_F(RoutineTest, ARoutineMovingBetweenSleepsAndFrameWaitsKeepsItsPlaceInStartOrder) {
  const auto alternate = [](Calls& c) -> Routine {
    for (;;) {
      co_await WaitForSeconds{0.25};
      Note(c, "slept");
      co_await NextFrame{};
      Note(c, "framed");
    }
  };
  const RoutineHandle before = Host().Start(Forever(calls, "before"));
  const RoutineHandle moving = Host().Start(alternate(calls));
  const RoutineHandle after = Host().Start(Forever(calls, "after"));
  calls.clear();
  Frames(4, 0.25);
  EXPECT_EQ(calls, (Calls{"before@1", "slept@1", "after@1", "before@2", "framed@2", "after@2", "before@3", "slept@3",
                          "after@3", "before@4", "framed@4", "after@4"}));
  for (RoutineHandle h : {before, moving, after}) Host().Stop(h);
}

TEST_F(RoutineTest, AZeroSleepBegunInAnUpdateWaitsForTheNextFrameAndAnotherAfterIt) {
  // Its wake has come by the pass of the frame it began in; it is kept for
  // the next frame, as is every one with time standing still.
  Engine::Get().SetTimeScale(0);
  const auto loop = [](Calls& c) -> Routine {
    for (;;) {
      co_await WaitForSeconds{0};
      Note(c, "zero");
    }
  };
  struct Starter : Component {
    std::function<void()> start;
    void Update() override {
      if (start) std::exchange(start, nullptr)();
    }
  };
  auto* starter = CreateGameObject("starter")->AddComponent<Starter>();
  RoutineHandle h;
  starter->start = [&] { h = Host().Start(loop(calls)); };
  Frames(4);
  EXPECT_EQ(calls, (Calls{"zero@2", "zero@3", "zero@4"}));
  Host().Stop(h);
}

TEST_F(RoutineTest, APlaceFreedByAStoppedSleeperDoesNotWakeTheRoutineTakingItOverAtTheOldTime) {
  // Stopped sleepers leave their wakes queued; the routines started after
  // them take the freed places, and must wake at their own times only.
  struct Case {
    std::string name;
    double stoppedWake;
    double newWake;
    int stopped;  // how many sleepers are stopped first
  };
  const Case cases[] = {
      {"earlier wake left behind", 0.25, 1.0, 1},
      {"later wake left behind", 1.0, 0.25, 1},
      {"many left behind, the queue is rebuilt", 0.25, 0.75, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    Calls quiet;
    std::vector<RoutineHandle> stopped;
    for (int i = 0; i < c.stopped; ++i) stopped.push_back(Host().Start(SleepThenNote(quiet, c.stoppedWake, "old")));
    for (RoutineHandle h : stopped) EXPECT_TRUE(Host().Stop(h));
    const std::uint64_t start = Time::frameCount();
    Host().Start(SleepThenNote(calls, c.newWake, "new"));
    Host().Start(SleepThenNote(calls, c.newWake, "new2"));
    Frames(5, 0.25);
    const std::string at = "@" + std::to_string(start + static_cast<std::uint64_t>(c.newWake / 0.25));
    EXPECT_EQ(calls, (Calls{"new" + at, "new2" + at}));
    EXPECT_TRUE(quiet.empty());
    EXPECT_EQ(Host().Count(), 0U);
  }
}

TEST_F(RoutineTest, AnOwnerTakenAwayMidPassFinishesItsSleeperInPlaceWhileDueOnesRunOnce) {
  // The pass goes from its list of due routines to a walk over all of them
  // when an owner goes; nothing before that point runs twice, nothing after
  // it is left out.
  GameObject* owner = CreateGameObject("owner");
  Holder* holder = owner->AddComponent<Holder>();
  Host().Start(SleepThenNote(calls, 0.5, "s1"));
  Host().Start(RunsAt(2, [&] {
    Note(calls, "take owner");
    owner->SetActive(false);
  }));
  Host().Start(SleepThenNote(calls, 0.5, "s2"));
  Host().Start(SleepsLong(calls), "owned", holder);
  Host().Start(SleepThenNote(calls, 0.5, "s3"));
  Frames(3, 0.25);
  EXPECT_EQ(calls, (Calls{"s1@2", "take owner@2", "s2@2", "sleeper finished@2", "s3@2"}));
  EXPECT_EQ(Host().Count(), 0U);
}

TEST_F(RoutineTest, AWaitOfNoNumberNeverEndsButItsRoutineStops) {
  GameObject* owner = CreateGameObject("owner");
  Holder* holder = owner->AddComponent<Holder>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RoutineHandle free = Host().Start(SleepThenNote(calls, nan, "woke"));
  Host().Start(SleepThenNote(calls, nan, "owned woke"), "owned", holder);
  Host().Start(SleepThenNote(calls, 0.25, "others wake"));
  Frames(3, 100);
  EXPECT_EQ(calls, (Calls{"others wake@1"}));
  calls.clear();
  owner->SetActive(false);
  Frames(1);
  EXPECT_EQ(Host().Count(), 1U);
  EXPECT_TRUE(Host().Stop(free));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Host().Count(), 0U);
}

}  // namespace
}  // namespace engine
