/*
 * Checks how changes travel between Subject, Signal and StateVal. A Subject calls ReCompute on its
 * registered observers; a StateVal observes subjects or signals, evaluates its bound expression
 * again when they fire, and then notifies its own observers, so values can be chained. Observers
 * write to a shared call list, which lets the tests compare order as well as number. The last
 * cases cover disposal and which side of a link is destroyed first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Signal.h"
#include "framework/StateVal.h"
#include "framework/Subject.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using Calls = std::vector<std::string>;

struct Probe : Observer {
  Probe(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
  void ReCompute() override { calls.push_back(name); }
  Calls& calls;
  std::string name;
};

class StateValTest : public test::PinloopTest {};

TEST_F(StateValTest, SubjectNotifiesInRegistrationOrderAndTwiceForADoubleRegistration) {
  Calls calls;
  Probe a(calls, "a"), b(calls, "b");
  Subject subject;
  subject.Register(&a);
  subject.Register(&b);
  subject.Register(&a);
  subject.Notify();
  EXPECT_EQ(calls, (Calls{"a", "b", "a"}));
  calls.clear();
  subject.UnRegister(&a);  // the first occurrence only
  subject.Notify();
  EXPECT_EQ(calls, (Calls{"b", "a"}));
}

// Removes itself and another observer, and adds a third, while notified.
struct Meddler : Observer {
  Subject* subject = nullptr;
  Observer* victim = nullptr;
  Observer* newcomer = nullptr;
  Calls* calls = nullptr;
  void ReCompute() override {
    calls->push_back("meddler");
    subject->UnRegister(this);
    subject->UnRegister(victim);
    subject->Register(newcomer);
  }
};

TEST_F(StateValTest, ObserversMayChangeTheListWhileTheSubjectNotifies) {
  Calls calls;
  Subject subject;
  Probe victim(calls, "victim"), newcomer(calls, "newcomer");
  Meddler meddler;
  meddler.subject = &subject;
  meddler.victim = &victim;
  meddler.newcomer = &newcomer;
  meddler.calls = &calls;
  subject.Register(&meddler);
  subject.Register(&victim);
  subject.Notify();
  // The victim was next in line but is skipped once removed, and the newcomer waits for the next
  // Notify. The list goes from 2 to 0 and then to 1.
  EXPECT_EQ(calls, (Calls{"meddler"}));
  EXPECT_EQ(subject.Count(), 1U);
  calls.clear();
  subject.Notify();
  EXPECT_EQ(calls, (Calls{"newcomer"}));
}

TEST_F(StateValTest, ComputesOnFirstReadThenOnEveryNotifyAndPropagatesDepthFirst) {
  Calls calls;
  Subject upgrades;
  int level = 2;
  int evaluations = 0;
  int inits = 0;
  StateVal<double> price;
  price.BindExpr([&] {
        ++evaluations;
        return level * 1.5;
      })
      .BindInted([&] { ++inits; })
      .Observe(upgrades);
  StateVal<double> income;
  income.BindExpr([&] {
    calls.push_back("income");
    return price.Val() * 10;
  });
  income.Observe(price);
  Probe later(calls, "later");
  upgrades.Register(&later);

  EXPECT_EQ(evaluations, 0);  // never read: nothing computed
  EXPECT_DOUBLE_EQ(price.Val(), 3.0);
  EXPECT_DOUBLE_EQ(price.Val(), 3.0);
  EXPECT_EQ(evaluations, 1);
  EXPECT_EQ(inits, 1);
  // Computing price notifies income, which evaluates its own expression although nobody has read
  // it. That expression reads price again, and the evaluation count of 1 shows that this read uses
  // the finished value.
  EXPECT_EQ(calls, (Calls{"income"}));  // the first computation is announced too
  calls.clear();

  upgrades.Notify();  // the number did not change: it still propagates
  EXPECT_EQ(evaluations, 2);
  // price registered before `later` and passes the notice on to income before the subject goes on
  // to its next observer.
  EXPECT_EQ(calls, (Calls{"income", "later"}));
  level = 4;
  upgrades.Notify();
  // level 4 gives a price of 4 * 1.5 = 6, and income is ten times that.
  EXPECT_DOUBLE_EQ(income.Val(), 60.0);
  EXPECT_EQ(inits, 1);
}

TEST_F(StateValTest, SettingNotifiesEvenTheSameValueAndUnboundComputesZero) {
  Calls calls;
  StateVal<int> val;
  Probe probe(calls, "probe");
  val.Register(&probe);
  // This read computes a value and so notifies the probe, which is the first of the three calls
  // counted below.
  EXPECT_EQ(val.Val(), 0);  // no expression
  val.Val(5);
  val.Val(5);
  EXPECT_EQ(val.Val(), 5);
  EXPECT_EQ(calls.size(), 3U);  // Init's computation, then both sets
}

TEST_F(StateValTest, ForceComputeEvaluatesOnEveryRead) {
  int evaluations = 0;
  StateVal<int> val(true);
  val.BindExpr([&] { return ++evaluations; });
  val.Val();
  // Used as a baseline, so the test does not fix how many evaluations the first read takes; only
  // later reads must add exactly one.
  const int afterFirst = evaluations;
  EXPECT_EQ(val.Val(), afterFirst + 1);
  EXPECT_EQ(val.Val(), afterFirst + 2);
}

TEST_F(StateValTest, DisposeLogsAndLeavesSubjectsAndNotifications) {
  Subject a, b;
  Signal<> changed;
  int evaluations = 0;
  StateVal<int> val;
  val.BindExpr([&] { return ++evaluations; }).Observe(a).Observe(b).Observe(changed);
  val.Val();
  changed();
  // One evaluation came from the read and one from the signal.
  EXPECT_EQ(evaluations, 2);
  val.Dispose();
  EXPECT_TRUE(Logs().Contains("Dispose StateVal mObserveredSubjects:2,mObserveredEvents:1"));
  a.Notify();
  b.Notify();
  changed();
  EXPECT_EQ(evaluations, 2);
  EXPECT_EQ(a.Count(), 0U);
  EXPECT_TRUE(changed.Empty());
}

TEST_F(StateValTest, DestroyedValueLeavesItsSubjectsAndEitherMayGoFirst) {
  Subject kept;
  Signal<> changed;
  {
    StateVal<int> val;
    val.Observe(kept).Observe(changed);
    EXPECT_EQ(kept.Count(), 1U);
  }
  EXPECT_EQ(kept.Count(), 0U);
  kept.Notify();
  changed();  // its listener outlived it and does nothing

  auto gone = std::make_unique<Subject>();
  StateVal<int> val;
  val.Observe(*gone);
  // The subject goes away while val is still linked to it. The link has to end here, or Dispose
  // would try to leave a destroyed object.
  gone.reset();
  val.Dispose();  // the subject is no longer there to leave
}

}  // namespace
}  // namespace pinloop
