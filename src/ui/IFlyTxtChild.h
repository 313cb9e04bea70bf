#pragma once
// A floating text and the owner that keeps the list of live ones.

#include "engine/Object.h"

namespace pinloop {

class IFlyTxtChild;

class IFlyTxtParent {
 public:
  // The text cleared itself: drop it from the live texts.
  virtual void HideEarn(IFlyTxtChild* child) = 0;
  // The scene object the owner is, if it is one (a text must not call an
  // owner that is gone). An owner that knows it says so without a cast.
  virtual engine::Object* OwnerObject() { return dynamic_cast<engine::Object*>(this); }

 protected:
  ~IFlyTxtParent() = default;
};

class IFlyTxtChild {
 public:
  // Ends the text now and gives it back to the pool.
  virtual void ClearData() = 0;

 protected:
  ~IFlyTxtChild() = default;
};

}  // namespace pinloop
