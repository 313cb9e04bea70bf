#include "framework/CoDelegator.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace pinloop {
namespace {

enum class Deferral { NextTick, EndOfFrame };

struct DeferredCalls {
  engine::RoutineHandle pending;  // the flush now waiting, if any
  std::vector<CoDelegator::Action> calls;
};

struct State {
  DeferredCalls mNextTickCalls;
  DeferredCalls mWaitForEndCalls;
};

State& St() {
  static State state;
  static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] {
    State old = std::move(state);
    state = State{};
  });
  (void)registered;
  return state;
}

DeferredCalls& CallsOf(Deferral kind) {
  return kind == Deferral::NextTick ? St().mNextTickCalls : St().mWaitForEndCalls;
}

void RunGuarded(const CoDelegator::Action& action) {
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("CoDelegator call failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("CoDelegator call failed");
  }
}

// The list is taken and the handle forgotten before any call runs, so a
// call that defers another starts the next flush instead of joining this one.
void Flush(Deferral kind) {
  DeferredCalls& deferred = CallsOf(kind);
  std::vector<CoDelegator::Action> calls = std::move(deferred.calls);
  deferred.calls.clear();
  deferred.pending = {};
  for (const auto& call : calls) RunGuarded(call);
}

engine::Routine FlushRoutine(Deferral kind) {
  if (kind == Deferral::NextTick) {
    co_await engine::NextFrame{};
  } else {
    co_await engine::WaitForEndOfFrame{};
  }
  Flush(kind);
}

// The scene object is not needed here: touching it could create one while
// the scene is being torn down.
void Defer(Deferral kind, CoDelegator::Action action) {
  if (!action) return;
  DeferredCalls& deferred = CallsOf(kind);
  deferred.calls.push_back(std::move(action));
  engine::RoutineHost& host = engine::Engine::Get().routines();
  if (deferred.pending && host.IsRunning(deferred.pending)) return;
  // No owner: the calls outlive the scene object that hosts the routines.
  const char* name = kind == Deferral::NextTick ? "CoDelegator.NextTickCall" : "CoDelegator.WaitForEndCall";
  deferred.pending = host.Start(FlushRoutine(kind), name);
}

}  // namespace

engine::RoutineHandle CoDelegator::RunRoutine(engine::Routine routine, std::string name) {
  return engine::Engine::Get().routines().Start(std::move(routine), std::move(name), Instance());
}

bool CoDelegator::StopRoutine(engine::RoutineHandle handle) { return engine::Engine::Get().routines().Stop(handle); }

int CoDelegator::StopRoutine(const std::string& name) { return engine::Engine::Get().routines().StopByName(name); }

void CoDelegator::NextTickCall(Action action) { Defer(Deferral::NextTick, std::move(action)); }

void CoDelegator::WaitForEndCall(Action action) { Defer(Deferral::EndOfFrame, std::move(action)); }

std::size_t CoDelegator::PendingNextTickCalls() { return St().mNextTickCalls.calls.size(); }

std::size_t CoDelegator::PendingWaitForEndCalls() { return St().mWaitForEndCalls.calls.size(); }

}  // namespace pinloop
