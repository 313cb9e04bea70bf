/*
 * Checks observable values: a change reaches immediate subscribers inside the setter, while
 * deferred ones wait in Simulation until its next Tick. Other tests cover untyped access through
 * std::any, default values, and operators that react to a value and may write it back. The last
 * two deal with the pending notifications themselves, when the data is destroyed first and when
 * many are waiting.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/Data.h"
#include "framework/Simulation.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using Seen = std::vector<std::string>;

class DataTest : public test::PinloopTest {};

TEST_F(DataTest, NewValueReachesImmediateSubscribersAtOnceAndDeferredOnesAtTheNextTick) {
  Seen seen;
  IntData data(1);
  // With false as the last argument the subscriber is not told the current value on subscribing;
  // with true it is called at once.
  data.SubscribeImmediate([&](int v) { seen.push_back("now " + std::to_string(v)); }, false);
  data.Subscribe([&](int v) { seen.push_back("later " + std::to_string(v)); }, false);

  data.Value(1);  // the current value: nothing
  EXPECT_EQ(Simulation::Count(), 0U);
  data.Value(2);
  data.Value(3);
  EXPECT_EQ(seen, (Seen{"now 2", "now 3"}));
  Simulation::Tick();
  // Each change queues its own notification with its own value, so the deferred subscriber hears 2
  // and then 3, not just the latest.
  EXPECT_EQ(seen, (Seen{"now 2", "now 3", "later 2", "later 3"}));
}

TEST_F(DataTest, SilentSubscriberIsLeftOutOfThatRoundOnly) {
  Seen seen;
  FloatData data;
  const auto quiet = data.SubscribeImmediate([&](float) { seen.push_back("quiet"); }, false);
  data.Subscribe([&](float) { seen.push_back("loud"); }, false);
  data.SetValueSilent(std::any(1.5F), quiet);
  Simulation::Tick();
  EXPECT_EQ(seen, (Seen{"loud"}));
  data.Value(2.5F);
  // No tick follows this change, so the deferred subscriber's second call is still pending and
  // "quiet" is the last entry.
  EXPECT_EQ(seen.back(), "quiet");
}

TEST_F(DataTest, UntypedAccessChecksTheTypeAndWrapsSubscribers) {
  Seen seen;
  IntData data(4);
  const auto id = data.SubscribeImmediate(
      GenericData::AnyAction([&](const std::any& v) { seen.push_back(std::to_string(std::any_cast<int>(v))); }), true);
  EXPECT_EQ(seen, (Seen{"4"}));  // called on subscribing
  GenericData& generic = data;
  generic.SetValue(std::any(std::string("seven")));  // not an int: ignored
  EXPECT_EQ(data.Value(), 4);
  generic.SetValue(std::any(7));
  EXPECT_EQ(std::any_cast<int>(generic.GetValue()), 7);
  EXPECT_EQ(generic.GetValueType(), std::type_index(typeid(int)));
  data.Unsubscribe(id);
  data.Value(8);
  EXPECT_EQ(seen, (Seen{"4", "7"}));
}

TEST_F(DataTest, DefaultsCopyBothWaysAndQuitRestoresTheDefaultOnceEnabled) {
  IntData data(1);
  data.Value(5);
  data.OnApplicationQuit();  // never enabled
  // Quitting restores the default of 1 only after OnEnable has run, so the 5 stays here.
  EXPECT_EQ(data.Value(), 5);
  data.OnEnable();
  data.OnApplicationQuit();
  EXPECT_EQ(data.Value(), 1);
  data.Value(9);
  data.SetCurrentValueAsDefault();
  data.Value(2);
  data.SetDefaultValueAsValue();
  EXPECT_EQ(data.Value(), 9);
}

// Keeps the value at or below a cap by writing back.
struct Cap : DataOperator {
  int cap = 10;
  Seen* seen = nullptr;
  void Init(std::type_index type) override { seen->push_back(type == typeid(int) ? "init int" : "init ?"); }
  // Writing back calls this method again from inside itself. That ends after one step because the
  // capped value is no longer above the cap.
  void OnValueUpdate(const std::any& value, std::type_index) override {
    const int v = std::any_cast<int>(value);
    seen->push_back("update " + std::to_string(v));
    if (v > cap) valueOperation(std::any(cap));
  }
};

TEST_F(DataTest, OperatorHearsTheCurrentValueFirstAndCanWriteBack) {
  Seen seen;
  IntData data(12);
  auto cap = std::make_unique<Cap>();
  // Must be set before AddOperator, which calls the operator at once and so uses this pointer.
  cap->seen = &seen;
  data.AddOperator(std::move(cap));
  EXPECT_EQ(data.Value(), 10);
  // Adding the operator first reports 12. Its write-back reports 10 while that call is still open,
  // and Init comes last.
  EXPECT_EQ(seen, (Seen{"update 12", "update 10", "init int"}));
  EXPECT_EQ(data.operators.size(), 1U);
}

TEST_F(DataTest, DataGoneBeforeTheTickDropsItsDeferredNotification) {
  int calls = 0;
  {
    IntData data;
    data.Subscribe([&](int) { ++calls; }, false);
    // The notification is now queued in Simulation, but the data and its subscriber are gone
    // before the tick reaches it.
    data.Value(3);
  }
  Simulation::Tick();
  EXPECT_EQ(calls, 0);
}

TEST_F(DataTest, ManyPendingNotificationsGrowTheSlotsAndAllArrive) {
  std::vector<int> later;
  IntData data;
  data.Subscribe([&](int v) { later.push_back(v); }, false);
  for (int v = 1; v <= 12; ++v) data.Value(v);
  Simulation::Tick();
  EXPECT_EQ(later, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  data.Value(20);  // slots freed by the tick are used again
  Simulation::Tick();
  EXPECT_EQ(later.back(), 20);
}

}  // namespace
}  // namespace pinloop
