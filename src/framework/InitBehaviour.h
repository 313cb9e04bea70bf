#pragma once
// Small base components for window and view code.

#include "engine/Component.h"

namespace pinloop {

// OnInit runs exactly once: on CallInit or on the first frame, whichever comes first.
class InitBehaviour : public engine::Component {
 public:
  void CallInit();
  bool mIsInit = false;

 protected:
  void Start() override { CallInit(); }
  virtual void OnInit() {}
};

// Starts hidden; Show and Hide switch the object and call the hooks.
class LifeCycleBehaviour : public InitBehaviour {
 public:
  void Show();
  void Hide();
  bool mIsShow = false;

 protected:
  void OnInit() override { Hide(); }
  virtual void OnShow() {}
  virtual void OnHide() {}
};

}  // namespace pinloop
