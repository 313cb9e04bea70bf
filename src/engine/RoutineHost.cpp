#include "engine/RoutineHost.h"

#include <algorithm>
#include <functional>
#include <limits>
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

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  RoutineWait w;
  w.kind = Kind::NextFrame;
  w.frame = Time::frameCount();
  return {std::move(w)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  RoutineWait w;
  w.kind = Kind::EndOfFrame;
  return {std::move(w)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds s) {
  RoutineWait w;
  w.kind = Kind::GameTime;
  w.frame = Time::frameCount();
  w.until = Time::time() + s.seconds;
  return {std::move(w)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
  RoutineWait w;
  w.kind = Kind::UnscaledTime;
  w.frame = Time::frameCount();
  w.until = Time::unscaledTime() + s.seconds;
  return {std::move(w)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil u) {
  RoutineWait w;
  w.kind = Kind::Until;
  w.frame = Time::frameCount();
  w.condition = std::move(u.condition);
  return {std::move(w)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
  RoutineWait w;
  w.kind = Kind::Routine;
  w.other = other;
  const bool done = host == nullptr || !host->IsRunning(other);
  return {std::move(w), done};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Routine child) {
  if (host == nullptr) return {RoutineWait{}, true};
  return await_transform(host->StartNested(std::move(child), id));
}

RoutineHost::~RoutineHost() { StopAll(); }

// Asked of every waiting routine in every frame.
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

RoutineHost::Entry* RoutineHost::Find(std::uint64_t id) {
  return const_cast<Entry*>(std::as_const(*this).Find(id));
}

const RoutineHost::Entry* RoutineHost::Find(std::uint64_t id) const {
  const auto it = std::lower_bound(mEntries.begin(), mEntries.end(), id,
                                   [](const Entry& e, std::uint64_t key) { return e.id < key; });
  if (it == mEntries.end() || it->id != id || it->finished) return nullptr;
  return &*it;
}

void RoutineHost::Compact() {
  if (mBusy > 0 || mLive == mEntries.size()) return;
  std::erase_if(mEntries, [](const Entry& e) { return e.finished; });
  // The routines moved to other blocks: each is walked again before it is passed by.
  mBlocks.assign((mEntries.size() + kBlock - 1) / kBlock, Block{});
}

bool RoutineHost::WorthCompacting() const {
  // Some finish every frame; moving all the others up each time would cost more than the gaps.
  return mEntries.size() - mLive > mLive / 2 + 32;
}

RoutineHandle RoutineHost::Start(Routine routine, std::string name, Component* owner) {
  Entry entry;
  entry.name = std::move(name);
  return StartOwned(std::move(routine), std::move(entry), owner);
}

RoutineHandle RoutineHost::Start(Routine routine, LiteralName name, Component* owner) {
  Entry entry;
  entry.literalName = name.text != nullptr ? name.text : "";
  return StartOwned(std::move(routine), std::move(entry), owner);
}

RoutineHandle RoutineHost::StartOwned(Routine routine, Entry entry, Component* owner) {
  if (owner != nullptr && (!IsAlive(owner) || !owner->gameObject()->activeInHierarchy())) {
    Log::Warning("Routine " + std::string(entry.Name()) + " not started: its owner is inactive or destroyed");
    return {};
  }
  entry.hasOwner = owner != nullptr;
  entry.owner = owner;
  entry.ownerObject = owner != nullptr ? owner->gameObject() : nullptr;
  if (owner != nullptr && &owner->gameObject()->scene() != &Engine::Get().scene()) mForeignOwners = true;
  return Add(std::move(routine), std::move(entry));
}

RoutineHandle RoutineHost::StartNested(Routine routine, std::uint64_t parentId) {
  Entry entry;
  // A nested routine is part of its parent: same owner, stopped with it.
  if (const Entry* parent = Find(parentId)) {
    entry.hasOwner = parent->hasOwner;
    entry.owner = parent->owner;
    entry.ownerObject = parent->ownerObject;
    entry.parent = parentId;
  }
  return Add(std::move(routine), std::move(entry));
}

RoutineHandle RoutineHost::Add(Routine routine, Entry entry) {
  if (!routine.Valid()) return {};
  // Outside the passes (a host that is not ticked) the finished ones go here.
  if (WorthCompacting()) Compact();
  const std::uint64_t id = mNextId++;
  entry.id = id;
  entry.coroutine = routine.Release();
  entry.coroutine.promise().host = this;
  entry.coroutine.promise().id = id;
  if (entry.parent != 0) ++mNested;
  mEntries.push_back(std::move(entry));
  if (mBlocks.size() * kBlock < mEntries.size()) mBlocks.emplace_back();
  Unpass(&mEntries.back());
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
  std::vector<std::uint64_t> ids;
  for (const Entry& entry : mEntries) {
    if (!entry.finished && entry.Name() == name && !entry.stopRequested) ids.push_back(entry.id);
  }
  for (std::uint64_t id : ids) Stop({id});
  return static_cast<int>(ids.size());
}

void RoutineHost::StopAll() {
  while (mLive > 0) {
    std::vector<std::uint64_t> ids;
    for (Entry& entry : mEntries) {
      if (entry.finished) continue;
      // A running one (the caller, or one that called it) ends when it next suspends.
      entry.stopRequested = true;
      if (!entry.running) ids.push_back(entry.id);
    }
    if (ids.empty()) break;
    for (std::uint64_t id : ids) Finish(id);
  }
  Compact();
}

void RoutineHost::StopOrphaned() {
  std::vector<std::uint64_t> ids;
  for (const Entry& entry : mEntries) {
    if (entry.finished) continue;
    // Left to run on; its owner may go unseen by the next pass's shortcut.
    if (entry.running) ++GameObject::sGoneVersion;
    if (!entry.running && OwnerGone(entry)) ids.push_back(entry.id);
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

bool RoutineHost::Ready(const Entry& entry) const {
  const std::uint64_t frame = Time::frameCount();
  switch (entry.waitKind) {
    case Kind::None: return true;
    case Kind::NextFrame: return frame > entry.waitFrame;
    case Kind::GameTime: return frame > entry.waitFrame && Time::time() >= entry.waitUntil;
    case Kind::UnscaledTime: return frame > entry.waitFrame && Time::unscaledTime() >= entry.waitUntil;
    case Kind::Until: {
      if (frame <= entry.waitFrame) return false;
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
  ++mResumes;
  // Never run code of a stopped routine or of one whose owner is gone.
  if (entry->stopRequested || OwnerGone(*entry)) {
    entry->stopRequested = true;
    Finish(id);
    return;
  }
  Routine::Handle coroutine = entry->coroutine;
  coroutine.promise().wait = RoutineWait{};
  UncountSleeping(*entry);
  entry->running = true;
  ++mBusy;
  coroutine.resume();
  --mBusy;
  // The list may have grown while it ran; look the entry up again.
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
  }
}

void RoutineHost::Finish(std::uint64_t id) {
  Entry* entry = Find(id);
  if (entry == nullptr) return;
  Routine::Handle coroutine = entry->coroutine;
  UncountSleeping(*entry);
  entry->finished = true;
  entry->coroutine = {};
  entry->name.clear();
  entry->literalName = nullptr;
  SetWaitKind(*entry, Kind::None);
  if (entry->parent != 0) --mNested;
  --mLive;
  // Marked first: destroying the frame runs destructors that may call back in.
  coroutine.destroy();
  if (mNested == 0 && mRoutineWaiters == 0) return;
  std::vector<std::uint64_t> nested;
  std::vector<std::uint64_t> waiters;
  for (const Entry& other : mEntries) {
    if (other.finished) continue;
    if (other.parent == id) nested.push_back(other.id);
    if (!other.running && other.waitKind == Kind::Routine && other.waitOther == id) waiters.push_back(other.id);
  }
  for (std::uint64_t child : nested) Stop({child});
  for (std::uint64_t waiter : waiters) Resume(waiter);
}

void RoutineHost::ResumeFrame() {
  if (WorthCompacting()) Compact();
  ++mBusy;
  // Nothing a routine does moves the clocks, so they are read once for the pass.
  const std::uint64_t frame = Time::frameCount();
  const double now = Time::time();
  const double unscaledNow = Time::unscaledTime();
  // Owners are asked only while one may have gone; only code run from here
  // (a resume, a condition) can make one go during the pass.
  const std::uint64_t goneAtStart = GameObject::goneVersion();
  bool ask = OwnersMayBeGone();
  bool allAsked = true;  // no routine left out for running
  std::uint64_t ownResumes = 0;  // made by the walk of the current block
  const auto resume = [&](std::uint64_t id) {
    ++ownResumes;
    Resume(id);
    ask = OwnersMayBeGone();
  };
  const auto visit = [&](const Entry& entry) {
    if (entry.finished) return;
    if (entry.running) {
      allAsked = false;
      return;
    }
    // Most wait out a time; the others go through the switch.
    if (entry.waitKind == Kind::GameTime) {
      if ((frame > entry.waitFrame && now >= entry.waitUntil) || (ask && OwnerGone(entry))) resume(entry.id);
      return;
    }
    bool ready = false;
    switch (entry.waitKind) {
      case Kind::NextFrame: ready = frame > entry.waitFrame; break;
      case Kind::GameTime: ready = frame > entry.waitFrame && now >= entry.waitUntil; break;
      case Kind::UnscaledTime: ready = frame > entry.waitFrame && unscaledNow >= entry.waitUntil; break;
      case Kind::EndOfFrame: break;
      case Kind::None: ready = true; break;
      case Kind::Until:
      case Kind::Routine:
      {
        // A condition is not asked for a routine whose owner is gone; it may
        // start routines, so the entry is not touched after it.
        const std::uint64_t id = entry.id;
        const bool condition = entry.waitKind == Kind::Until;
        if ((ask && OwnerGone(entry)) || Ready(entry)) {
          resume(id);
        } else if (condition) {
          ask = OwnersMayBeGone();
        }
        return;
      }
    }
    if (ready || (ask && OwnerGone(entry))) resume(entry.id);
  };
  // Routines started during the pass wait for the next frame.
  const std::size_t count = mEntries.size();
  for (std::size_t begin = 0; begin < count; begin += kBlock) {
    const std::size_t blockIndex = begin / kBlock;
    const std::size_t end = std::min(count, begin + kBlock);
    if (!ask && blockIndex < mBlocks.size() && mBlocks[blockIndex].passable && now < mBlocks[blockIndex].minWake) {
      continue;
    }
    const std::uint64_t resumesBefore = mResumes;
    ownResumes = 0;
    double minWake = std::numeric_limits<double>::infinity();
    bool timedOnly = true;
    for (std::size_t i = begin; i < end; ++i) {
      visit(mEntries[i]);
      // Read again: a resume may have moved the list.
      const Entry& seen = mEntries[i];
      if (seen.finished) continue;
      if (!seen.running && seen.waitKind == Kind::GameTime) {
        minWake = std::min(minWake, seen.waitUntil);
      } else {
        timedOnly = false;
      }
    }
    // Resumes beyond the block's own (nested, waiters, new routines) may have
    // changed routines of the block already seen.
    const bool sawAll = mResumes - resumesBefore == ownResumes;
    if (blockIndex < mBlocks.size()) mBlocks[blockIndex] = {minWake, timedOnly && sawAll};
  }
  --mBusy;
  // Every owner was asked, or needed no asking, and none can have gone since.
  if (allAsked && GameObject::goneVersion() == goneAtStart && !OwnersGoneUnseen()) mOwnersFoundAt = goneAtStart;
}

void RoutineHost::ResumeEndOfFrame() {
  // Most frames nobody waits for the end of the frame; the list is not walked then.
  if (mEndOfFrameWaiters == 0) return;
  std::vector<std::uint64_t> ids;
  for (const Entry& entry : mEntries) {
    if (!entry.finished && !entry.running && entry.waitKind == Kind::EndOfFrame) ids.push_back(entry.id);
  }
  for (std::uint64_t id : ids) {
    const Entry* entry = Find(id);
    if (entry == nullptr || entry->running) continue;
    Resume(id);
  }
}

}  // namespace engine
