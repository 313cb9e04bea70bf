#pragma once
// A time-ordered queue of events on game time, ticked once per frame by the
// launcher. Events due in the same frame run in tick order, equal ticks in
// the order they were scheduled; an event scheduled with a delay of 0 runs at
// the next Tick. Events scheduled while a Tick runs
// (an event that reschedules itself, say) join the queue when that Tick ends,
// so a zero-delay reschedule cannot keep one Tick from ever finishing.
//
// Ownership. The Simulation owns every event object it hands out, from New
// (or Schedule, ScheduleCall, or the unique_ptr form of Reschedule) on. The
// pointer it gives stays valid until the event has fired, is cleared
// (Clear, engine::ResetAll) or, for one from New never scheduled, until
// ResetAll. An event that fired and did not reschedule itself is cleaned up
// and then goes back to its type's pool (ShouldCache) or is freed; either
// way the old pointer must not be used again. To reach an event later (to
// Cancel a Call, for one), keep its Ref() and ask Find(ref): it gives null
// once that event has fired, been cleared or recycled.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/StaticReset.h"
#include "engine/TypeName.h"

namespace pinloop {

class Simulation {
 public:
  // Names one use of an event object; a recycled object gets a new one.
  struct EventRef {
    std::uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const EventRef&) const = default;
  };

  class Event {
   public:
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Game time at which it fires.
    double tick = 0;
    // Whether the object goes back to its type's pool after firing.
    bool ShouldCache = false;

    virtual int CompareTo(const Event& other) const;
    virtual void Execute() = 0;
    virtual bool Precondition() { return true; }
    virtual void ExecuteEvent();
    virtual void Cleanup() {}

    EventRef Ref() const { return {mSerial}; }

   protected:
    Event() = default;

   private:
    friend class Simulation;
    std::uint64_t mSerial = 0;
    int mQueued = 0;   // queue entries that name this object
    int mRunning = 0;  // nested runs of ExecuteEvent
    const std::type_info* mPoolType = nullptr;
    std::string (*mTypeName)() = nullptr;
  };

  // An event with a static callback run after each successful execution.
  template <typename T>
  class TypedEvent : public Event {
   public:
    using Handler = std::function<void(T&)>;
    static Handler& OnExecute() {
      static Handler handler;
      static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { handler = nullptr; });
      (void)registered;
      return handler;
    }
    void ExecuteEvent() override {
      if (!Precondition()) return;
      Execute();
      // A copy: the handler may replace itself while it runs.
      if (Handler handler = OnExecute()) handler(static_cast<T&>(*this));
    }
  };

  class Call final : public TypedEvent<Call> {
   public:
    std::function<void()> Action;
    bool IsCanceled = false;
    bool IsTriggered = false;

    bool Precondition() override { return !IsCanceled; }
    void Execute() override;
    void Cleanup() override;
    void Cancel() { IsCanceled = true; }
  };

  template <typename... Args>
  class CallWithArgs final : public TypedEvent<CallWithArgs<Args...>> {
   public:
    std::function<void(Args...)> Action;
    std::tuple<Args...> args;

    void Execute() override {
      if (Action) std::apply(Action, args);
    }
  };

  // From T's pool when it has a free object, otherwise new; not yet queued.
  template <typename T>
  static T* New() {
    static_assert(std::is_base_of_v<Event, T>, "a scheduled event derives from Simulation::Event");
    std::unique_ptr<Event> ev = TakeFromPool(typeid(T));
    if (!ev) ev = std::make_unique<T>();
    return static_cast<T*>(Adopt(std::move(ev), typeid(T), &engine::TypeName<T>));
  }

  template <typename T>
  static T* Schedule(double tick) {
    T* ev = New<T>();
    Push(ev, tick);
    return ev;
  }

  // Queues an event the Simulation owns again, `tick` seconds from now; an
  // event it does not own is refused with an error line.
  template <typename T>
  static T* Reschedule(T* ev, double tick) {
    if (!CheckOwned(ev)) return nullptr;
    Push(ev, tick);
    return ev;
  }
  // Takes over an event made elsewhere; its type may have no pool.
  template <typename T>
  static T* Reschedule(std::unique_ptr<T> ev, double tick) {
    static_assert(std::is_base_of_v<Event, T>, "a scheduled event derives from Simulation::Event");
    if (!ev) return nullptr;
    T* raw = static_cast<T*>(Adopt(std::move(ev), typeid(T), &engine::TypeName<T>));
    Push(raw, tick);
    return raw;
  }

  // A call due `tick` seconds from now; the caller sets its Action.
  static Call* ScheduleCall(double tick);

  // Runs every event due by now; returns the number still queued.
  static std::size_t Tick();
  // Empties the queue; the queued events are freed.
  static void Clear();
  static std::size_t Count();

  // The event named by ref while that use of it lasts, else null.
  template <typename T>
  static T* Find(EventRef ref) {
    return dynamic_cast<T*>(FindEvent(ref));
  }

  // One shared object per type.
  template <typename T>
  static T* GetModel() {
    return ModelSlot<T>().get();
  }
  template <typename T>
  static void SetModel(std::unique_ptr<T> instance) {
    ModelSlot<T>() = std::move(instance);
  }
  template <typename T>
  static void DestroyModel() {
    ModelSlot<T>().reset();
  }

 private:
  static std::unique_ptr<Event> TakeFromPool(const std::type_info& type);
  static Event* Adopt(std::unique_ptr<Event> ev, const std::type_info& type, std::string (*typeName)());
  static bool CheckOwned(const Event* ev);  // logs when not
  static void Push(Event* ev, double delay);
  static Event* FindEvent(EventRef ref);

  template <typename T>
  static std::unique_ptr<T>& ModelSlot() {
    static std::unique_ptr<T> model;
    static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { model.reset(); });
    (void)registered;
    return model;
  }
};

}  // namespace pinloop
