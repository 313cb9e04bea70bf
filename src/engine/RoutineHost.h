#pragma once
// Runs routines from the frame loop. A started routine runs at once up to its
// first wait; afterwards it is resumed when its wait is over: after Update
// for frame, time and condition waits, at the end of the frame for
// end-of-frame waits, and at once when a routine it waits for finishes.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class RoutineHost {
 public:
  RoutineHost() = default;
  ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // With an owner, the routine stops when the owner is destroyed or inactive;
  // it does not start (a warning, an empty handle) when the owner is so already.
  RoutineHandle Start(Routine routine, std::string name = {}, Component* owner = nullptr);
  bool Stop(RoutineHandle handle);
  int StopByName(const std::string& name);
  void StopAll();
  // Stops the routines whose owner was destroyed or deactivated.
  void StopOrphaned();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const { return mEntries.size(); }

  // Frame passes, run by Engine::Tick.
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    std::string name;
    Routine::Handle coroutine;
    Handle<Component> owner;
    bool hasOwner = false;
    bool running = false;
    bool stopRequested = false;
    std::uint64_t parent = 0;  // the routine this one is nested in (awaited as a Routine)
  };

  friend struct Routine::promise_type;
  RoutineHandle StartNested(Routine routine, std::uint64_t parentId);
  RoutineHandle Add(Routine routine, Entry entry);

  bool Ready(const Entry& entry) const;
  void Resume(std::uint64_t id);
  void Finish(std::uint64_t id);
  bool OwnerGone(const Entry& entry) const;

  std::map<std::uint64_t, Entry> mEntries;  // by id, which is start order
  std::uint64_t mNextId = 1;
};

}  // namespace engine
