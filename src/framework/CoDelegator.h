#pragma once
// The scene's routine host and its one-shot deferred calls.
//
// RunRoutine starts a routine owned by the CoDelegator's scene object, so it
// stops if that object goes. The deferred calls do not depend on the object:
// they are kept in static lists, each flushed by one pending routine. Calls
// made before a flush begins run once, in order, in that flush; a call made
// by a running call of the same kind runs in the following flush. A call
// that throws is logged and the rest of its flush still runs.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "framework/QvSingleton.h"

namespace pinloop {

class CoDelegator : public QvSingletonMonoBehavior<CoDelegator> {
 public:
  using Action = std::function<void()>;

  static engine::RoutineHandle RunRoutine(engine::Routine routine, std::string name = {});
  static bool StopRoutine(engine::RoutineHandle handle);
  static int StopRoutine(const std::string& name);

  // Runs in the next frame, after the updates.
  static void NextTickCall(Action action);
  // Runs at the end of the current frame (after drawing); made after the
  // frame's end, at the end of the next one.
  static void WaitForEndCall(Action action);

  // Calls waiting, for tests and the debug menu.
  static std::size_t PendingNextTickCalls();
  static std::size_t PendingWaitForEndCalls();
};

}  // namespace pinloop
