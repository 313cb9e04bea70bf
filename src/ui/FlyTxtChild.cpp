/*
 * Gives a floating text its limited life and reports its end to the owner. The timer calls
 * ClearData, and EndLife does the shared teardown, which stops the timer, recycles the object and
 * then calls HideEarn.
 */
#include "ui/FlyTxtChild.h"

#include "engine/Engine.h"
#include "ui/ObjectPool.h"

namespace pinloop {

void FlyTxtChild::SetOwner(IFlyTxtParent* owner) {
  OnClear = owner;
  // Set when the owner is a scene component, so a text outliving it does not call it.
  engine::Object* ownerObject = owner != nullptr ? owner->OwnerObject() : nullptr;
  mOwnerIsObject = ownerObject != nullptr;
  mOwnerObject = ownerObject;
}

void FlyTxtChild::StartTimer(const char* name) {
  mClearTimer = engine::Engine::Get().routines().Start(ClearLater(), engine::LiteralName{name}, this);
}

void FlyTxtChild::StopTimer() {
  if (mClearTimer) engine::Engine::Get().routines().Stop(mClearTimer);
  mClearTimer = {};
}

engine::Routine FlyTxtChild::ClearLater() {
  co_await engine::WaitForSeconds{kLifeTime};
  // Forgotten before ClearData, so a StopTimer reached from there does not stop the routine that
  // is still running.
  mClearTimer = {};
  ClearData();
}

void FlyTxtChild::EndLife() {
  StopTimer();
  ObjectPool::Instance().Recycle(*gameObject(), true);
  // OnClear is emptied before the call, so a repeated EndLife does not report twice.
  IFlyTxtParent* owner = OnClear;
  OnClear = nullptr;
  // Must be read before the Reset below, which would make a living component owner look gone.
  const bool ownerGone = mOwnerIsObject && !mOwnerObject;
  mOwnerObject.Reset();
  if (owner != nullptr && !ownerGone) owner->HideEarn(this);
}

}  // namespace pinloop
