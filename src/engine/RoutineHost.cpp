#include "engine/RoutineHost.h"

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

RoutineHandle RoutineHost::Start(Routine routine, std::string name, Component* owner) {
  if (owner != nullptr && (!IsAlive(owner) || !owner->gameObject()->activeInHierarchy())) {
    Log::Warning("Routine " + name + " not started: its owner is inactive or destroyed");
    return {};
  }
  Entry entry;
  entry.name = std::move(name);
  entry.hasOwner = owner != nullptr;
  entry.owner = owner;
  return Add(std::move(routine), std::move(entry));
}

RoutineHandle RoutineHost::StartNested(Routine routine, std::uint64_t parentId) {
  Entry entry;
  // A nested routine is part of its parent: same owner, stopped with it.
  if (const auto it = mEntries.find(parentId); it != mEntries.end()) {
    entry.hasOwner = it->second.hasOwner;
    entry.owner = it->second.owner;
    entry.parent = parentId;
  }
  return Add(std::move(routine), std::move(entry));
}

RoutineHandle RoutineHost::Add(Routine routine, Entry entry) {
  if (!routine.Valid()) return {};
  const std::uint64_t id = mNextId++;
  entry.coroutine = routine.Release();
  entry.coroutine.promise().host = this;
  entry.coroutine.promise().id = id;
  mEntries.emplace(id, std::move(entry));
  Resume(id);
  return {id};
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
  const auto it = mEntries.find(handle.id);
  return it != mEntries.end() && !it->second.stopRequested;
}

bool RoutineHost::Stop(RoutineHandle handle) {
  const auto it = mEntries.find(handle.id);
  if (it == mEntries.end() || it->second.stopRequested) return false;
  it->second.stopRequested = true;
  // A routine that stops itself is finished when it next suspends.
  if (!it->second.running) Finish(handle.id);
  return true;
}

int RoutineHost::StopByName(const std::string& name) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : mEntries) {
    if (entry.name == name && !entry.stopRequested) ids.push_back(id);
  }
  for (std::uint64_t id : ids) Stop({id});
  return static_cast<int>(ids.size());
}

void RoutineHost::StopAll() {
  while (!mEntries.empty()) {
    std::vector<std::uint64_t> ids;
    for (auto& [id, entry] : mEntries) {
      // A running one (the caller, or one that called it) ends when it next suspends.
      entry.stopRequested = true;
      if (!entry.running) ids.push_back(id);
    }
    if (ids.empty()) return;
    for (std::uint64_t id : ids) Finish(id);
  }
}

void RoutineHost::StopOrphaned() {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : mEntries) {
    if (!entry.running && OwnerGone(entry)) ids.push_back(id);
  }
  for (std::uint64_t id : ids) {
    auto it = mEntries.find(id);
    if (it == mEntries.end() || it->second.running) continue;
    it->second.stopRequested = true;
    Finish(id);
  }
}

bool RoutineHost::OwnerGone(const Entry& entry) const {
  if (!entry.hasOwner) return false;
  Component* owner = entry.owner.Get();
  return owner == nullptr || !owner->gameObject()->activeInHierarchy();
}

bool RoutineHost::Ready(const Entry& entry) const {
  const RoutineWait& w = entry.coroutine.promise().wait;
  const std::uint64_t frame = Time::frameCount();
  switch (w.kind) {
    case Kind::None: return true;
    case Kind::NextFrame: return frame > w.frame;
    case Kind::GameTime: return frame > w.frame && Time::time() >= w.until;
    case Kind::UnscaledTime: return frame > w.frame && Time::unscaledTime() >= w.until;
    case Kind::Until: return frame > w.frame && (!w.condition || w.condition());
    case Kind::EndOfFrame: return false;
    case Kind::Routine: return !IsRunning(w.other);
  }
  return false;
}

void RoutineHost::Resume(std::uint64_t id) {
  auto it = mEntries.find(id);
  if (it == mEntries.end() || it->second.running) return;
  Entry& entry = it->second;
  // Never run code of a stopped routine or of one whose owner is gone.
  if (entry.stopRequested || OwnerGone(entry)) {
    entry.stopRequested = true;
    Finish(id);
    return;
  }
  entry.coroutine.promise().wait = RoutineWait{};
  entry.running = true;
  entry.coroutine.resume();
  // The map may have changed while it ran; look the entry up again.
  it = mEntries.find(id);
  it->second.running = false;
  if (it->second.coroutine.done() || it->second.stopRequested) Finish(id);
}

void RoutineHost::Finish(std::uint64_t id) {
  auto it = mEntries.find(id);
  if (it == mEntries.end()) return;
  Routine::Handle coroutine = it->second.coroutine;
  mEntries.erase(it);
  // Erased first: destroying the frame runs destructors that may call back in.
  coroutine.destroy();
  std::vector<std::uint64_t> nested;
  std::vector<std::uint64_t> waiters;
  for (const auto& [otherId, entry] : mEntries) {
    if (entry.parent == id) nested.push_back(otherId);
    const RoutineWait& w = entry.coroutine.promise().wait;
    if (!entry.running && w.kind == Kind::Routine && w.other.id == id) waiters.push_back(otherId);
  }
  for (std::uint64_t child : nested) Stop({child});
  for (std::uint64_t waiter : waiters) Resume(waiter);
}

void RoutineHost::ResumeFrame() {
  std::vector<std::uint64_t> ids;
  ids.reserve(mEntries.size());
  for (const auto& [id, entry] : mEntries) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = mEntries.find(id);
    if (it == mEntries.end() || it->second.running) continue;
    if (OwnerGone(it->second) || Ready(it->second)) Resume(id);
  }
}

void RoutineHost::ResumeEndOfFrame() {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : mEntries) {
    if (!entry.running && entry.coroutine.promise().wait.kind == Kind::EndOfFrame) ids.push_back(id);
  }
  for (std::uint64_t id : ids) {
    auto it = mEntries.find(id);
    if (it == mEntries.end() || it->second.running) continue;
    Resume(id);
  }
}

}  // namespace engine
