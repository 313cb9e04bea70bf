#pragma once
// A floating text and the owner that keeps the list of live ones.

namespace pinloop {

class IFlyTxtChild;

class IFlyTxtParent {
 public:
  // The text cleared itself: drop it from the live texts.
  virtual void HideEarn(IFlyTxtChild* child) = 0;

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
