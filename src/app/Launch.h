#pragma once

#include "app/LaunchSteps.h"
#include "framework/QvSingleton.h"

namespace pinloop {

// The launcher as a scene singleton of the game's own launcher type.
template <typename TGame>
class Launch : public QvSingletonMonoBehavior<TGame, LaunchSteps> {
 protected:
  Launch() {
    // The launcher updates before every other component.
    this->SetExecutionOrder(-1000);
  }
  void InitSingleton() override { this->PrepareProcess(); }
};

}  // namespace pinloop
