#pragma once
// What both floating texts share: the owner told when a text ends, and the
// timer that ends it after kLifeTime seconds of game time.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/IFlyTxtChild.h"

namespace pinloop {

class FlyTxtChild : public engine::Component, public IFlyTxtChild {
 public:
  static constexpr double kLifeTime = 2;

  IFlyTxtParent* OnClear = nullptr;
  engine::RoutineHandle mClearTimer;
  // Kept by SetEarnText: the end-callback component it found on this object,
  // good while the object's component list keeps this version and it lives.
  // A copy of the text starts without it: it names the original's component.
  struct KeptEnd {
    engine::Component* component = nullptr;
    std::uint64_t version = 0;
    KeptEnd() = default;
    KeptEnd(const KeptEnd& /*other*/) {}
    KeptEnd& operator=(const KeptEnd& /*other*/) {
      component = nullptr;
      return *this;
    }
  };
  KeptEnd mKeptEnd;

 protected:
  void SetOwner(IFlyTxtParent* owner);
  // `name` is a string literal: the routine keeps the pointer.
  void StartTimer(const char* name);
  void StopTimer();
  // Stops the timer, gives the text back to the pool, then tells the owner
  // unless the owner, a scene component, is gone.
  void EndLife();

 private:
  engine::Routine ClearLater();
  engine::Handle<engine::Object> mOwnerObject;
  bool mOwnerIsObject = false;
};

}  // namespace pinloop
