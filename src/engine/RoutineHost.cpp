#include "engine/RoutineHost.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

using Kind = RoutineWait::Kind;

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

// A wait is written into the promise as the routine reaches it: nothing runs
// between that and the suspension, and the host reads it only after it.
void Routine::promise_type::Await(Kind kind, std::uint64_t frame, double until, RoutineHandle other) {
  wait.kind = kind;
  wait.frame = frame;
  wait.until = until;
  wait.other = other;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  Await(Kind::NextFrame, Time::frameCount(), 0, {});
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  Await(Kind::EndOfFrame, 0, 0, {});
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds s) {
  Await(Kind::GameTime, Time::frameCount(), Time::time() + s.seconds, {});
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
  Await(Kind::UnscaledTime, Time::frameCount(), Time::unscaledTime() + s.seconds, {});
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil u) {
  Await(Kind::Until, Time::frameCount(), 0, {});
  wait.condition = std::move(u.condition);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
  // One that has finished already is no wait at all.
  if (host == nullptr || !host->IsRunning(other)) return {true};
  Await(Kind::Routine, 0, 0, other);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
  if (host == nullptr) return {true};
  return await_transform(host->StartNested(std::move(child), id));
}

RoutineHost::~RoutineHost() { StopAll(); }

namespace {

// Waits checked in every frame pass; game-time waits are queued by their
// wake, and end-of-frame waits have a pass of their own.
bool Awake(Kind kind) { return kind != Kind::GameTime && kind != Kind::EndOfFrame; }

// Into a list kept in order from `first` on. Mostly the latest (waits of one
// length begun one after the other, the routine started last), so it is
// appended without a search.
template <typename T>
void InsertInOrder(std::vector<T>& list, std::size_t first, const T& value) {
  if (list.size() == first || list.back() < value) {
    list.push_back(value);
  } else {
    list.insert(std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), value), value);
  }
}

}  // namespace

[[gnu::always_inline]] inline bool RoutineHost::OwnerGone(const Entry& entry) const {
  if (!entry.hasOwner) return false;
  return entry.owner.Get() == nullptr || !entry.ownerObject->activeInHierarchy();
}

bool RoutineHost::OwnersMayBeGone() const {
  return GameObject::goneVersion() != mOwnersFoundAt || OwnersGoneUnseen();
}

bool RoutineHost::OwnersGoneUnseen() const {
  return mForeignOwners || GameObject::ComponentDestroysPending(Engine::Get().scene());
}

void RoutineHost::CountSleeping(Entry& entry) {
  if (!entry.hasOwner) return;
  // Gone while it ran, uncounted: told here as the object would have.
  if (entry.owner.Get() == nullptr) {
    ++GameObject::sGoneVersion;
    return;
  }
  if (!entry.ownerObject->activeInHierarchy()) ++GameObject::sGoneVersion;
  ++entry.ownerObject->mSleepingRoutines;
  entry.sleepCounted = true;
}

void RoutineHost::UncountSleeping(Entry& entry) {
  if (!entry.sleepCounted) return;
  entry.sleepCounted = false;
  // A destroyed owner's object may be freed already; its count no longer matters.
  if (entry.owner.Get() != nullptr) --entry.ownerObject->mSleepingRoutines;
}

void RoutineHost::List(Entry& entry) {
  if (entry.waitKind == Kind::GameTime) {
    // A wait that never comes (not a number) is left to the owner checks and stops.
    if (std::isnan(entry.waitUntil)) return;
    InsertInOrder(mSleepers, mSleepersHead, Sleeper{entry.waitUntil, entry.id});
    entry.queued = true;
    ++mQueued;
  } else if (Awake(entry.waitKind) && !entry.awakeListed) {
    entry.awakeListed = true;
    InsertInOrder(mAwake, 0, entry.id);
  }
}

void RoutineHost::Unqueue(Entry& entry) {
  if (!entry.queued) return;
  entry.queued = false;
  --mQueued;
}

void RoutineHost::DropAsleep() {
  std::erase_if(mAwake, [this](std::uint64_t id) {
    Entry* entry = Find(id);
    if (entry == nullptr) return true;
    if (Awake(entry->waitKind)) return false;
    entry->awakeListed = false;
    return true;
  });
}

bool RoutineHost::Stale(const Sleeper& sleeper) const {
  const Entry* entry = Find(sleeper.id);
  return entry == nullptr || !entry->queued || entry->waitUntil != sleeper.wake;
}

void RoutineHost::CollectDue(const Clocks& clocks, std::vector<std::uint64_t>& due) {
  DropAsleep();
  due.assign(mAwake.begin(), mAwake.end());
  // The ones whose wake has come are [mSleepersHead, end); those that began
  // waiting in this frame are due from the next one and stay, packed at the
  // start of that stretch and then moved up against the ones still waiting.
  const auto at = [this](std::size_t i) { return mSleepers.begin() + static_cast<std::ptrdiff_t>(i); };
  std::size_t stay = mSleepersHead;
  std::size_t end = mSleepersHead;
  for (; end < mSleepers.size() && mSleepers[end].wake <= clocks.now; ++end) {
    const Sleeper sleeper = mSleepers[end];
    // Left by a wait that ended otherwise, or by a routine that finished.
    if (Stale(sleeper)) continue;
    Entry* entry = Find(sleeper.id);
    if (entry->waitFrame >= clocks.frame) {
      mSleepers[stay++] = sleeper;
      continue;
    }
    Unqueue(*entry);
    // Mostly woken in start order, when their waits were alike.
    InsertInOrder(due, 0, sleeper.id);
  }
  const std::size_t head = static_cast<std::size_t>(std::move_backward(at(mSleepersHead), at(stay), at(end)) - mSleepers.begin());
  mLitter += head - mSleepersHead;
  mSleepersHead = head;
}

template <typename Take>
std::vector<std::uint64_t> RoutineHost::Collect(Take take) const {
  std::vector<std::uint64_t> ids;
  for (std::uint64_t id : mOrder) {
    if (const Entry* entry = Find(id); entry != nullptr && take(*entry)) ids.push_back(id);
  }
  return ids;
}

void RoutineHost::Tidy() {
  if (mBusy > 0 || mLitter < 32) return;
  mLitter = 0;
  // Some finish every frame; dropping them one by one would cost more than the gaps.
  const auto gone = [this](std::uint64_t id) { return Find(id) == nullptr; };
  if (mOrder.size() - mLive > mLive / 2 + 32) std::erase_if(mOrder, gone);
  // Kept short for a host that is not ticked; a pass tidies it as it goes.
  if (mAwake.size() > mLive + 32) DropAsleep();
  // The woken ones' places, and long sleepers stopped early, which would
  // otherwise wait for their wake.
  const bool staleMany = mSleepers.size() - mSleepersHead > 2 * mQueued + 64;
  if (mSleepersHead > mSleepers.size() / 2 + 32 || staleMany) {
    mSleepers.erase(mSleepers.begin(), mSleepers.begin() + static_cast<std::ptrdiff_t>(mSleepersHead));
    mSleepersHead = 0;
  }
  if (staleMany) std::erase_if(mSleepers, [this](const Sleeper& s) { return Stale(s); });
}

RoutineHandle RoutineHost::Start(Routine routine, std::string name, Component* owner) {
  Entry* entry = Open(routine, name, owner);
  if (entry == nullptr) return {};
  entry->name = std::move(name);
  return Launch(std::move(routine), *entry);
}

RoutineHandle RoutineHost::Start(Routine routine, LiteralName name, Component* owner) {
  const char* text = name.text != nullptr ? name.text : "";
  Entry* entry = Open(routine, text, owner);
  if (entry == nullptr) return {};
  entry->literalName = text;
  return Launch(std::move(routine), *entry);
}

RoutineHost::Entry* RoutineHost::Open(const Routine& routine, std::string_view name, Component* owner) {
  if (owner != nullptr && (!IsAlive(owner) || !owner->gameObject()->activeInHierarchy())) {
    Log::Warning("Routine " + std::string(name) + " not started: its owner is inactive or destroyed");
    return nullptr;
  }
  if (owner != nullptr && &owner->gameObject()->scene() != &Engine::Get().scene()) mForeignOwners = true;
  Entry* entry = Place(routine, name);
  if (entry != nullptr && owner != nullptr) {
    entry->hasOwner = true;
    entry->owner = owner;
    entry->ownerObject = owner->gameObject();
  }
  return entry;
}

RoutineHandle RoutineHost::StartNested(Routine routine, std::uint64_t parentId) {
  Entry* entry = Place(routine, {});
  if (entry == nullptr) return {};
  // A nested routine is part of its parent: same owner, stopped with it.
  if (const Entry* parent = Find(parentId)) {
    entry->hasOwner = parent->hasOwner;
    entry->owner = parent->owner;
    entry->ownerObject = parent->ownerObject;
    entry->parent = parentId;
  }
  return Launch(std::move(routine), *entry);
}

RoutineHost::Entry* RoutineHost::Place(const Routine& routine, std::string_view name) {
  if (!routine.Valid()) return nullptr;
  if (mFreeSlots.empty() && mSlots.size() > kSlotMask) {
    Log::Error("Routine " + std::string(name) + " not started: too many routines");
    return nullptr;
  }
  // Outside the passes (a host that is not ticked) the lists are tidied here.
  Tidy();
  std::size_t slot = mSlots.size();
  if (mFreeSlots.empty()) {
    mSlots.emplace_back();
  } else {
    slot = mFreeSlots.back();
    mFreeSlots.pop_back();
  }
  Entry& entry = mSlots[slot];
  entry.id = (mNextStart++ << kSlotBits) | slot;
  return &entry;
}

RoutineHandle RoutineHost::Launch(Routine routine, Entry& entry) {
  const std::uint64_t id = entry.id;
  entry.coroutine = routine.Release();
  entry.coroutine.promise().host = this;
  entry.coroutine.promise().id = id;
  if (entry.parent != 0) ++mNested;
  mOrder.push_back(id);
  ++mLive;
  Resume(id);
  return {id};
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
  const Entry* entry = Find(handle.id);
  return entry != nullptr && !entry->stopRequested;
}

bool RoutineHost::Stop(RoutineHandle handle) {
  Entry* entry = Find(handle.id);
  if (entry == nullptr || entry->stopRequested) return false;
  entry->stopRequested = true;
  // A routine that stops itself is finished when it next suspends.
  if (!entry->running) Finish(handle.id);
  return true;
}

int RoutineHost::StopByName(const std::string& name) {
  const std::vector<std::uint64_t> ids =
      Collect([&name](const Entry& e) { return e.Name() == name && !e.stopRequested; });
  for (std::uint64_t id : ids) Stop({id});
  return static_cast<int>(ids.size());
}

void RoutineHost::StopAll() {
  while (mLive > 0) {
    // A running one (the caller, or one that called it) ends when it next suspends.
    for (std::uint64_t id : mOrder) {
      if (Entry* entry = Find(id)) entry->stopRequested = true;
    }
    const std::vector<std::uint64_t> ids = Collect([](const Entry& e) { return !e.running; });
    if (ids.empty()) break;
    for (std::uint64_t id : ids) Finish(id);
  }
  Tidy();
}

void RoutineHost::StopOrphaned() {
  std::vector<std::uint64_t> ids;
  for (std::uint64_t id : mOrder) {
    const Entry* entry = Find(id);
    if (entry == nullptr) continue;
    // Left to run on; its owner may go unseen by the next pass's shortcut.
    if (entry->running) ++GameObject::sGoneVersion;
    if (!entry->running && OwnerGone(*entry)) ids.push_back(id);
  }
  for (std::uint64_t id : ids) {
    Entry* entry = Find(id);
    if (entry == nullptr || entry->running) continue;
    entry->stopRequested = true;
    Finish(id);
  }
}

void RoutineHost::SetWaitKind(Entry& entry, Kind kind) {
  if (entry.waitKind == Kind::Routine) --mRoutineWaiters;
  if (kind == Kind::Routine) ++mRoutineWaiters;
  if (entry.waitKind == Kind::EndOfFrame) --mEndOfFrameWaiters;
  if (kind == Kind::EndOfFrame) ++mEndOfFrameWaiters;
  entry.waitKind = kind;
}

bool RoutineHost::Ready(const Entry& entry, const Clocks& clocks) const {
  switch (entry.waitKind) {
    case Kind::None: return true;
    case Kind::NextFrame: return clocks.frame > entry.waitFrame;
    case Kind::GameTime: return clocks.frame > entry.waitFrame && clocks.now >= entry.waitUntil;
    case Kind::UnscaledTime: return clocks.frame > entry.waitFrame && clocks.unscaledNow >= entry.waitUntil;
    case Kind::Until: {
      if (clocks.frame <= entry.waitFrame) return false;
      const std::function<bool()>& condition = entry.coroutine.promise().wait.condition;
      return !condition || condition();
    }
    case Kind::EndOfFrame: return false;
    case Kind::Routine: return !IsRunning({entry.waitOther});
  }
  return false;
}

void RoutineHost::Resume(std::uint64_t id) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->running) return;
  // Never run code of a stopped routine or of one whose owner is gone.
  if (entry->stopRequested || OwnerGone(*entry)) {
    entry->stopRequested = true;
    Finish(id);
    return;
  }
  Routine::Handle coroutine = entry->coroutine;
  // A step that ends without reaching a wait leaves none; a condition waited
  // on goes as its wait ends.
  coroutine.promise().wait.kind = Kind::None;
  coroutine.promise().wait.condition = nullptr;
  UncountSleeping(*entry);
  Unqueue(*entry);
  entry->running = true;
  ++mBusy;
  coroutine.resume();
  --mBusy;
  // The places may have grown while it ran; look the entry up again.
  entry = Find(id);
  entry->running = false;
  const RoutineWait& wait = coroutine.promise().wait;
  SetWaitKind(*entry, wait.kind);
  entry->waitFrame = wait.frame;
  entry->waitUntil = wait.until;
  entry->waitOther = wait.other.id;
  if (coroutine.done() || entry->stopRequested) {
    Finish(id);
  } else {
    CountSleeping(*entry);
    List(*entry);
  }
}

void RoutineHost::Finish(std::uint64_t id) {
  Entry* entry = Find(id);
  if (entry == nullptr) return;
  Routine::Handle coroutine = entry->coroutine;
  UncountSleeping(*entry);
  Unqueue(*entry);
  SetWaitKind(*entry, Kind::None);
  if (entry->parent != 0) --mNested;
  --mLive;
  ++mLitter;
  // Freed first: destroying the frame runs destructors that may call back in.
  std::destroy_at(entry);
  std::construct_at(entry);
  mFreeSlots.push_back(static_cast<std::uint32_t>(id & kSlotMask));
  coroutine.destroy();
  if (mNested == 0 && mRoutineWaiters == 0) return;
  const std::vector<std::uint64_t> nested = Collect([id](const Entry& e) { return e.parent == id; });
  const std::vector<std::uint64_t> waiters = Collect(
      [id](const Entry& e) { return !e.running && e.waitKind == Kind::Routine && e.waitOther == id; });
  for (std::uint64_t child : nested) Stop({child});
  for (std::uint64_t waiter : waiters) Resume(waiter);
}

void RoutineHost::ResumeFrame() {
  Tidy();
  const Clocks clocks{Time::frameCount(), Time::time(), Time::unscaledTime()};
  // Routines started during the pass wait for the next frame.
  const std::uint64_t limit = mNextStart << kSlotBits;
  // Owners are asked only while one may have gone; only code run from here
  // (a resume, a condition) can make one go during the pass.
  const std::uint64_t goneAtStart = GameObject::goneVersion();
  bool ask = OwnersMayBeGone();
  // A pass inside a routine's step (a frame ticked from it) looks at every
  // routine: the pass around it has taken its due ones off the queue.
  const bool walkAll = ask || mBusy > 0;
  ++mBusy;
  bool allAsked = true;  // no routine left out for running
  const auto visit = [&](std::uint64_t id) {
    const Entry* entry = Find(id);
    if (entry == nullptr) return;
    if (entry->running) {
      allAsked = false;
      return;
    }
    // A condition is not asked for a routine whose owner is gone; it may
    // start routines, so the entry is not touched after it.
    const bool condition = entry->waitKind == Kind::Until;
    if ((ask && OwnerGone(*entry)) || Ready(*entry, clocks)) {
      Resume(id);
      ask = OwnersMayBeGone();
    } else if (condition) {
      ask = OwnersMayBeGone();
    }
  };
  std::vector<std::uint64_t> due = std::move(mDue);
  due.clear();
  std::uint64_t visited = 0;  // the last id visited from the due list
  if (!walkAll) {
    CollectDue(clocks, due);
    for (std::size_t i = 0; i < due.size() && !ask; ++i) {
      visit(due[i]);
      visited = due[i];
    }
  }
  if (ask || walkAll) {
    // From here on an owner may be gone: every later routine is visited.
    for (auto i = static_cast<std::size_t>(std::upper_bound(mOrder.begin(), mOrder.end(), visited) - mOrder.begin());
         i < mOrder.size() && mOrder[i] < limit; ++i) {
      visit(mOrder[i]);
    }
  }
  mDue = std::move(due);
  --mBusy;
  // Every owner was asked, or needed no asking, and none can have gone since.
  if (allAsked && GameObject::goneVersion() == goneAtStart && !OwnersGoneUnseen()) mOwnersFoundAt = goneAtStart;
}

void RoutineHost::ResumeEndOfFrame() {
  // Most frames nobody waits for the end of the frame; the list is not walked then.
  if (mEndOfFrameWaiters == 0) return;
  const std::vector<std::uint64_t> ids =
      Collect([](const Entry& e) { return !e.running && e.waitKind == Kind::EndOfFrame; });
  for (std::uint64_t id : ids) {
    const Entry* entry = Find(id);
    if (entry == nullptr || entry->running) continue;
    Resume(id);
  }
}

}  // namespace engine
