#pragma once
// A part of a window that follows the window's openings and closings.

namespace pinloop {

class IUILifecyle {
 public:
  virtual ~IUILifecyle() = default;
  virtual void OnPreOpen() = 0;
  virtual void InitMsg() = 0;
  virtual void ClearMsg() = 0;
  virtual void OnPreClose() = 0;
  virtual void DestroyUI() = 0;
};

}  // namespace pinloop
