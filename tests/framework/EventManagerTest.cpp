/*
 * Checks how EventManager picks, orders and drops listeners. Records are broadcast to small
 * recorders and closures that append to a shared list of strings, and the list is compared with
 * the expected order. The middle tests change the listeners from inside a broadcast, by removing,
 * adding or broadcasting again, to pin down which calls still happen. The last ones cover removal
 * of the final listener, a relaunch and a record from the event catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/Events.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

struct BaseRecord : GameEvent {
  int value = 0;
};
// Adds no fields; it exists to have a runtime type that differs from its base.
struct DerivedRecord : BaseRecord {};

struct Recorder {
  // Not owned. It points at the fixture's list, so recorders of one test write into one shared
  // order.
  std::vector<std::string>* log;
  std::string name;
  void OnBase(const BaseRecord& r) { log->push_back(name + ":" + std::to_string(r.value)); }
  void OnDerived(const DerivedRecord&) { log->push_back(name + ":derived"); }
};

class EventManagerTest : public test::PinloopTest {
 protected:
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, DeliversByExactRuntimeType) {
  Recorder base{&calls, "base"};
  EventManager::AddListener<&Recorder::OnBase>(&base);
  DerivedRecord derived;
  EventManager::Broadcast(derived);
  // The cast changes the static type but not the runtime type. A listener for the base record is
  // not called for a derived one, whichever way it is broadcast.
  EventManager::Broadcast(static_cast<const GameEvent&>(derived));
  EXPECT_TRUE(calls.empty());

  Recorder d{&calls, "d"};
  EventManager::AddListener<&Recorder::OnDerived>(&d);
  const BaseRecord& asBase = derived;
  EventManager::Broadcast(asBase);  // static type Base, runtime type Derived
  EXPECT_EQ(calls, (std::vector<std::string>{"d:derived"}));
}

TEST_F(EventManagerTest, MemberFunctionIsOneListenerClosureIsNew) {
  Recorder r{&calls, "r"};
  EventManager::AddListener<&Recorder::OnBase>(&r);
  EventManager::AddListener<&Recorder::OnBase>(&r);
  auto closure = [&](const BaseRecord&) { calls.push_back("closure"); };
  const ListenerHandle first = EventManager::AddListener<BaseRecord>(closure);
  EventManager::AddListener<BaseRecord>(closure);
  // Adding the same method of the same object twice counts once, while closures cannot be compared
  // and count each time: 1 + 2 = 3.
  EXPECT_EQ(EventManager::ListenerCount<BaseRecord>(), 3U);

  BaseRecord rec;
  rec.value = 7;
  EventManager::Broadcast(rec);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:7", "closure", "closure"}));

  calls.clear();
  // A closure can be removed only through the handle it was given, whereas a member function is
  // found again by its object and method. The second closure is what remains.
  EventManager::RemoveListener(first);
  EventManager::RemoveListener<&Recorder::OnBase>(&r);
  EventManager::Broadcast(rec);
  EXPECT_EQ(calls, (std::vector<std::string>{"closure"}));
}

TEST_F(EventManagerTest, SameMethodOfTwoObjectsIsTwoListeners) {
  Recorder a{&calls, "a"}, b{&calls, "b"};
  EventManager::AddListener<&Recorder::OnBase>(&a);
  EventManager::AddListener<&Recorder::OnBase>(&b);
  EventManager::Broadcast(BaseRecord{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0"}));
}

TEST_F(EventManagerTest, ListenerRemovingItselfIsCalledOnce) {
  ListenerHandle self;
  int count = 0;
  // The closure holds the handle by reference, as it is assigned only after AddListener returns.
  // It is set by the time the first broadcast reads it.
  self = EventManager::AddListener<BaseRecord>([&](const BaseRecord&) {
    ++count;
    EventManager::RemoveListener(self);
  });
  EventManager::Broadcast(BaseRecord{});
  EventManager::Broadcast(BaseRecord{});
  EXPECT_EQ(count, 1);
}

TEST_F(EventManagerTest, ListIsFixedWhenBroadcastStarts) {
  ListenerHandle later;
  bool added = false;
  EventManager::AddListener<BaseRecord>([&](const BaseRecord&) {
    calls.push_back("first");
    // A listener added now waits for the next broadcast; one removed now is still called.
    if (!added) {
      added = true;
      EventManager::AddListener<BaseRecord>([&](const BaseRecord&) { calls.push_back("added"); });
      EventManager::RemoveListener(later);
    }
  });
  // Registered after the listener that removes it, so in the first broadcast its turn comes once
  // it has already been removed.
  later = EventManager::AddListener<BaseRecord>([&](const BaseRecord&) { calls.push_back("later"); });

  EventManager::Broadcast(BaseRecord{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
  calls.clear();
  EventManager::Broadcast(BaseRecord{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, NestedBroadcastIsDeliveredFirstAndSkipsWhatWasRemoved) {
  ListenerHandle victim;
  int depth = 0;
  EventManager::AddListener<BaseRecord>([&](const BaseRecord& r) {
    calls.push_back("outer" + std::to_string(r.value));
    // Only the first, outermost call broadcasts again; without the depth check the listener would
    // call itself without end.
    if (depth++ == 0) {
      EventManager::RemoveListener(victim);
      BaseRecord inner;
      inner.value = 2;
      EventManager::Broadcast(inner);
    }
  });
  victim = EventManager::AddListener<BaseRecord>([&](const BaseRecord& r) { calls.push_back("victim" + std::to_string(r.value)); });
  BaseRecord outer;
  outer.value = 1;
  EventManager::Broadcast(outer);
  // The inner broadcast began after the removal; the outer one began before it.
  EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "outer2", "victim1"}));
}

TEST_F(EventManagerTest, LastRemovalDropsTheEntryAndANewListStarts) {
  Recorder r{&calls, "r"};
  EventManager::AddListener<&Recorder::OnBase>(&r);
  EXPECT_TRUE(EventManager::HasListeners<BaseRecord>());
  EventManager::RemoveListener<&Recorder::OnBase>(&r);
  EXPECT_FALSE(EventManager::HasListeners<BaseRecord>());
  EventManager::RemoveListener<&Recorder::OnBase>(&r);  // not registered: nothing
  // The entry was dropped with its last listener, so this has to start a new list that the
  // broadcast can find.
  EventManager::AddListener<&Recorder::OnBase>(&r);
  EventManager::Broadcast(BaseRecord{});
  EXPECT_EQ(calls, (std::vector<std::string>{"r:0"}));
}

TEST_F(EventManagerTest, ResetClearsEveryListener) {
  Recorder r{&calls, "r"};
  EventManager::AddListener<&Recorder::OnBase>(&r);
  EventManager::Broadcast(BaseRecord{});  // fills the channel cache
  Relaunch();
  EventManager::Broadcast(BaseRecord{});
  // Still 1: after the relaunch the broadcast must not reach the old listener through a channel
  // remembered from before.
  EXPECT_EQ(calls.size(), 1U);
  EventManager::AddListener<&Recorder::OnBase>(&r);
  EventManager::Broadcast(BaseRecord{});
  // The new listener is reached as well, so the cache does not hold on to an empty result either.
  EXPECT_EQ(calls.size(), 2U);
}

TEST_F(EventManagerTest, CatalogueRecordsCarryTheirFields) {
  double seen = 0;
  EventManager::AddListener<LGCoinChange>([&](const LGCoinChange& e) { seen = e.mNewVal - e.mOldVal; });
  // The new value comes before the old one in the constructor; swapped, the difference would be
  // -5.
  EventManager::Broadcast(LGCoinChange(15, 10, 5));
  EXPECT_EQ(seen, 5);
  EXPECT_FLOAT_EQ(LGCoinFly(CurrencyType::Cash, {}, 3).mRadius, 0.75F);
}

}  // namespace
}  // namespace pinloop
