#pragma once
// Base of a concrete window class T (class MainWindow : public
// BaseWindowWrapper<MainWindow>): the class's one window and its opening.

#include "ui/BaseWindow.h"
#include "ui/WindowMgr.h"

namespace pinloop {

template <typename T>
class BaseWindowWrapper : public BaseWindow {
 public:
  // The class's window, created hidden on first use; null while the window
  // manager does not exist or the window has no template. Always the
  // manager's own entry, so the two never disagree.
  static T* Instance() {
    if (!WindowMgr::HasInstance()) return nullptr;
    return dynamic_cast<T*>(WindowMgr::Instance().GetWindow(WindowTypeId::Of<T>()));
  }

  static void OpenWindow() { WindowMgr::Instance().OpenWindow<T>(); }

 protected:
  BaseWindowWrapper() : BaseWindow(WindowTypeId::Of<T>()) {}
};

}  // namespace pinloop
