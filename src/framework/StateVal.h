#pragma once
// A cached value computed from a bound expression. It recomputes when a
// subject or change notification it observes announces a change, and then
// notifies its own observers (always: there is no change detection). Its
// first read computes it; with mForceCompute every read computes it again.
//
// A StateVal that goes away unregisters from the subjects still alive. A
// change notification (Signal) it listens to must outlive it or be left with
// Dispose() first; one that outlives it keeps a listener that does nothing.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/Observer.h"
#include "framework/Signal.h"
#include "framework/Subject.h"

namespace pinloop {

template <typename T>
class StateVal : public Subject, public Observer {
 public:
  using Expr = std::function<T()>;

  StateVal() = default;
  explicit StateVal(bool forceCompute) : mForceCompute(forceCompute) {}
  ~StateVal() override { LeaveSubjects(); }

  StateVal& BindExpr(Expr action) {
    mComputer = std::move(action);
    return *this;
  }
  StateVal& BindInted(std::function<void()> action) {
    OnInited = std::move(action);
    return *this;
  }
  StateVal& Observe(Subject& subject) {
    subject.Register(this);
    mObserveredSubjects.push_back({&subject, subject.Alive()});
    return *this;
  }
  StateVal& Observe(Signal<>& notification) {
    // Goes quiet if this value is gone before the notification.
    const Subject::AliveToken self = Alive();
    const auto id = notification.Add([this, self] {
      if (!self.expired()) ReCompute();
    });
    mObserveredEvents.push_back({&notification, id});
    return *this;
  }

  T Val() {
    if (!inited) Init();
    if (mForceCompute) _val = ComputeVal();
    return _val;
  }
  // Stores and notifies, even when the value is unchanged.
  void Val(T value) {
    _val = std::move(value);
    Notify();
  }

  void ReCompute() override { Val(ComputeVal()); }

  virtual void Dispose() {
    engine::Log::Info(engine::Format("Dispose StateVal mObserveredSubjects:{0},mObserveredEvents:{1}",
                                     mObserveredSubjects.size(), mObserveredEvents.size()));
    LeaveSubjects();
    for (const ObservedEvent& e : mObserveredEvents) e.notification->Remove(e.id);
    mObserveredEvents.clear();
  }

  virtual T ComputeVal() { return mComputer ? mComputer() : T{}; }

  virtual void Init() {
    // Marked first: an observer that reads this value while the first
    // computation notifies gets the stored result instead of starting over.
    inited = true;
    ReCompute();
    if (OnInited) OnInited();
  }

  bool inited = false;
  bool mForceCompute = false;

 private:
  struct ObservedSubject {
    Subject* subject;
    Subject::AliveToken alive;
  };
  struct ObservedEvent {
    Signal<>* notification;
    Signal<>::Connection id;
  };

  void LeaveSubjects() {
    for (const ObservedSubject& s : mObserveredSubjects) {
      if (!s.alive.expired()) s.subject->UnRegister(this);
    }
    mObserveredSubjects.clear();
  }

  T _val{};
  Expr mComputer;
  std::function<void()> OnInited;
  std::vector<ObservedSubject> mObserveredSubjects;
  std::vector<ObservedEvent> mObserveredEvents;
};

}  // namespace pinloop
