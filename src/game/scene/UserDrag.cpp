#include "game/scene/UserDrag.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "framework/Send.h"
#include "persist/DataMgr.h"

namespace pinloop {

void UserDrag::Step() {
  if (engine::Input::GetMouseButtonDown(0)) {
    if (engine::ui::EventSystem::IsPointerOverUIObject()) {
      engine::Log::Info("Clicked on the UI");
      return;
    }
    if (DataMgr::HasInstance()) {
      DataMgr* data = DataMgr::Instance();
      data->AddTouchAcc();
      data->LightImpact();
    }
    mTimer = 0;
    if (!mIsClickAcc) {
      Send::SendMsg(SendType::ClickSpeedUp, true);
      mIsClickAcc = true;
    }
    return;
  }
  if (!mIsClickAcc) return;
  mTimer += static_cast<float>(engine::Time::deltaTime());
  if (mTimer >= mBrakeTime) {
    mTimer = 0;
    mIsClickAcc = false;
    Send::SendMsg(SendType::ClickSpeedUp, false);
  }
}

}  // namespace pinloop
