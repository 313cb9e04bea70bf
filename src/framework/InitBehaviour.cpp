/*
 * Guards one-time initialization with a flag and switches a game object's active state together
 * with its shown flag.
 */
#include "framework/InitBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace pinloop {

void InitBehaviour::CallInit() {
  if (mIsInit) return;
  // Set first: OnInit may call back into CallInit.
  mIsInit = true;
  OnInit();
}

void LifeCycleBehaviour::Show() {
  if (mIsShow) {
    engine::Log::Warning("LifeCycleBehaviour " + name() + " Show Again");
    return;
  }
  gameObject()->SetActive(true);
  mIsShow = true;
  OnShow();
}

// Unlike Show it has no guard: each call runs OnHide, including the one from OnInit.
void LifeCycleBehaviour::Hide() {
  gameObject()->SetActive(false);
  mIsShow = false;
  OnHide();
}

}  // namespace pinloop
