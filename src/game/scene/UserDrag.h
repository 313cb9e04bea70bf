#pragma once
// The tap speed-up: a tap outside the interface switches it on at once, and
// it stays on until mBrakeTime passes without another tap.

#include "engine/Component.h"

namespace pinloop {

class UserDrag : public engine::ComponentOf<UserDrag> {
 public:
  bool mIsClickAcc = false;
  float mBrakeTime = 0.5F;
  float mTimer = 0;

  // The per-frame step.
  void Step();

 protected:
  void Update() override { Step(); }
};

}  // namespace pinloop
