/*
 * Keeps the queue, the ownership tables and the per-type pools in one State that a static reset
 * empties. An event enters through Adopt, which gives it a serial and an owner, goes through Push
 * into the heap or, during a Tick, the deferred list, and is run by Tick, which then recycles or
 * frees it. Two counters on the event, queue entries and nested runs, decide when it may leave.
 */
#include "framework/Simulation.h"

#include <exception>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/HeapQueue.h"

namespace pinloop {
namespace {

using Event = Simulation::Event;

// Equal ticks keep the order they were pushed in, so deferred notifications
// of one frame arrive in the order they were made.
struct Entry {
  Event* ev;
  std::uint64_t order;
  bool operator==(const Entry&) const = default;
};

struct EarlierTick {
  bool operator()(const Entry& a, const Entry& b) const {
    const int c = a.ev->CompareTo(*b.ev);
    return c != 0 ? c < 0 : a.order < b.order;
  }
};

constexpr std::size_t kPoolCapacity = 4;

struct State {
  HeapQueue<Entry, EarlierTick> eventQueue;
  // Pushed while a Tick runs; queued when the outermost Tick ends.
  std::vector<Entry> deferred;
  std::unordered_map<std::type_index, std::vector<std::unique_ptr<Event>>> eventPools;
  // Owner of every event handed out and not yet released, keyed by address. bySerial points at the
  // same objects, so Adopt and Release must change both together.
  std::unordered_map<const Event*, std::unique_ptr<Event>> owned;
  std::unordered_map<std::uint64_t, Event*> bySerial;
  std::uint64_t nextSerial = 1;
  std::uint64_t nextOrder = 1;
  int tickDepth = 0;
};

State& St() {
  static State state;
  static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] {
    // Moved out first: an event's destructor may call back in.
    State old = std::move(state);
    state = State{};
  });
  (void)registered;
  return state;
}

// Takes the object out of the Simulation's hands.
std::unique_ptr<Event> Release(State& s, Event* ev) {
  // From here Find gives null for the old Ref, even if the object returns from the pool, because
  // Adopt assigns a new serial. The event must be owned, as the lookup below is not checked.
  s.bySerial.erase(ev->Ref().serial);
  auto it = s.owned.find(ev);
  std::unique_ptr<Event> held = std::move(it->second);
  s.owned.erase(it);
  return held;
}

// A failing event is logged and counts as run: the others still run.
void RunGuarded(Event* ev, void (Event::*step)()) {
  try {
    (ev->*step)();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Simulation event failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("Simulation event failed");
  }
}

}  // namespace

int Simulation::Event::CompareTo(const Event& other) const {
  if (tick < other.tick) return -1;
  if (tick > other.tick) return 1;
  return 0;
}

void Simulation::Event::ExecuteEvent() {
  if (Precondition()) Execute();
}

void Simulation::Call::Execute() {
  // If Action throws, IsTriggered stays false and the OnExecute handler is skipped. An empty
  // Action still counts as triggered.
  if (Action) Action();
  IsTriggered = true;
}

void Simulation::Call::Cleanup() {
  // Lets go of whatever the closure captured before the object is pooled. IsTriggered is left as
  // it is; ScheduleCall resets it.
  Action = nullptr;
  IsCanceled = false;
}

std::unique_ptr<Event> Simulation::TakeFromPool(const std::type_info& type) {
  State& s = St();
  // The first request for a type creates its pool, even though it is empty. Tick looks for that
  // entry when it wants to recycle, and a type that only came in as a unique_ptr has none.
  auto [it, created] = s.eventPools.try_emplace(std::type_index(type));
  if (created) it->second.reserve(kPoolCapacity);
  if (it->second.empty()) return nullptr;
  std::unique_ptr<Event> ev = std::move(it->second.back());
  it->second.pop_back();
  return ev;
}

Event* Simulation::Adopt(std::unique_ptr<Event> ev, const std::type_info& type, std::string (*typeName)()) {
  State& s = St();
  Event* raw = ev.get();
  raw->mSerial = s.nextSerial++;
  raw->mQueued = 0;
  raw->mRunning = 0;
  raw->mPoolType = &type;
  raw->mTypeName = typeName;
  s.bySerial[raw->mSerial] = raw;
  s.owned[raw] = std::move(ev);
  return raw;
}

bool Simulation::CheckOwned(const Event* ev) {
  if (ev != nullptr && St().owned.contains(ev)) return true;
  engine::Log::Error("Reschedule: not an event of the Simulation");
  return false;
}

void Simulation::Push(Event* ev, double delay) {
  State& s = St();
  // The delay becomes an absolute time: at time 10, a delay of 0.5 gives tick 10.5.
  ev->tick = engine::Time::time() + delay;
  ++ev->mQueued;
  const Entry entry{ev, s.nextOrder++};
  if (s.tickDepth > 0) {
    s.deferred.push_back(entry);
  } else {
    s.eventQueue.Push(entry);
  }
}

Event* Simulation::FindEvent(EventRef ref) {
  const State& s = St();
  const auto it = s.bySerial.find(ref.serial);
  return it == s.bySerial.end() ? nullptr : it->second;
}

Simulation::Call* Simulation::ScheduleCall(double tick) {
  Call* call = New<Call>();
  call->IsTriggered = false;
  Push(call, tick);
  return call;
}

std::size_t Simulation::Tick() {
  State& s = St();
  // Read once, so all events of this Tick are measured against the same moment.
  const double now = engine::Time::time();
  ++s.tickDepth;
  // The loop ends because Push adds nothing to this heap while tickDepth is above 0.
  while (!s.eventQueue.IsEmpty() && s.eventQueue.Peek().ev->tick <= now) {
    Event* ev = s.eventQueue.Pop().ev;
    --ev->mQueued;
    // Keeps a nested Tick or a Clear from releasing the object while its own code is on the stack.
    ++ev->mRunning;
    RunGuarded(ev, &Event::ExecuteEvent);
    --ev->mRunning;
    // Still queued (it rescheduled itself) or still running further up: it stays.
    if (ev->mQueued > 0 || ev->mRunning > 0) continue;
    RunGuarded(ev, &Event::Cleanup);
    std::unique_ptr<Event> done = Release(s, ev);
    if (!done->ShouldCache) continue;  // freed here
    auto pool = s.eventPools.find(std::type_index(*done->mPoolType));
    if (pool == s.eventPools.end()) {
      engine::Log::Error(engine::Format("No Pool for: {0}", done->mTypeName()));
      continue;
    }
    pool->second.push_back(std::move(done));
  }
  // Only the outermost Tick merges. Entries keep the order number from Push, so equal ticks still
  // run in the order they were scheduled.
  if (--s.tickDepth == 0) {
    std::vector<Entry> deferred = std::move(s.deferred);
    s.deferred.clear();
    for (const Entry& entry : deferred) s.eventQueue.Push(entry);
  }
  return Count();
}

void Simulation::Clear() {
  State& s = St();
  // A set, because an event scheduled twice has two entries but may be released only once.
  std::unordered_set<Event*> queued;
  for (const Entry& entry : s.eventQueue.Items()) queued.insert(entry.ev);
  for (const Entry& entry : s.deferred) queued.insert(entry.ev);
  s.eventQueue.Clear();
  s.deferred.clear();
  // Destroyed only after the loop, when the tables are consistent again, since a destructor may
  // call back in. Cleanup is not run for these events.
  std::vector<std::unique_ptr<Event>> dropped;
  for (Event* ev : queued) {
    ev->mQueued = 0;
    // One that is running is finished by the Tick that runs it.
    if (ev->mRunning == 0) dropped.push_back(Release(s, ev));
  }
  dropped.clear();
}

std::size_t Simulation::Count() {
  const State& s = St();
  return s.eventQueue.Count() + s.deferred.size();
}

}  // namespace pinloop
