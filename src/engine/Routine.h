#pragma once
// Resumable routines on C++20 coroutines. A routine is a function returning
// Routine that co_awaits one of the waits below; a RoutineHost runs it from
// the frame loop. Awaiting another Routine starts it on the same host and
// waits until it has finished; awaiting a RoutineHandle waits for that one.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/RoutineFrames.h"

namespace engine {

class RoutineHost;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  double seconds;
};
struct WaitForSecondsRealtime {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, UnscaledTime, Until, EndOfFrame, Routine };
  Kind kind = Kind::None;
  std::uint64_t frame = 0;  // frame in which the wait began
  double until = 0;
  std::function<bool()> condition;
  RoutineHandle other;
};

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  // The wait itself is already in the promise when this is made.
  struct WaitAwaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineHost* host = nullptr;
    std::uint64_t id = 0;  // in the host
    RoutineWait wait;

    static void* operator new(std::size_t size) { return routine_frames::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { routine_frames::Give(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(RoutineHandle other);
    WaitAwaiter await_transform(Routine child);
    void Await(RoutineWait::Kind kind, std::uint64_t frame, double until, RoutineHandle other);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      mHandle = std::exchange(other.mHandle, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  bool Valid() const { return static_cast<bool>(mHandle); }
  // Hands the coroutine over; the caller now owns it.
  Handle Release() { return std::exchange(mHandle, {}); }

 private:
  explicit Routine(Handle handle) : mHandle(handle) {}
  void Destroy() {
    if (mHandle) mHandle.destroy();
    mHandle = {};
  }
  Handle mHandle;
};

}  // namespace engine
