/*
 * Keeps a declined offer's button open for a limited time. OpenFlyBtn starts a frame-time counter,
 * and UpdateFlyBtn advances it and closes the button at the limit from DataMgr. Opening and
 * closing are each broadcast with the reward type.
 */
#include "services/FlyBtnLogic.h"

#include "engine/Engine.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/FlyMgr.h"

namespace pinloop {

namespace {
float MaxAdBtnSecs() { return static_cast<float>(DataMgr::Instance()->MaxAdBtnSecs); }
}  // namespace

void FlyBtnLogic::OpenFlyBtn() {
  // A declined offer that is still parked keeps its own time.
  if (IsShowFlyBtn) return;
  mFlyBtnPassTime = 0;
  IsShowFlyBtn = true;
  EventManager::Broadcast(LGEventShowFlyBtn(mFlyRewardType, true));
}

// Broadcasts even when the button is already hidden, so listeners must accept a repeated close.
void FlyBtnLogic::CloseFlyBtn() {
  IsShowFlyBtn = false;
  mFlyBtnPassTime = 0;
  EventManager::Broadcast(LGEventShowFlyBtn(mFlyRewardType, false));
}

void FlyBtnLogic::UpdateFlyBtn() {
  if (!IsShowFlyBtn) return;
  mFlyBtnPassTime += static_cast<float>(engine::Time::deltaTime());
  if (mFlyBtnPassTime >= MaxAdBtnSecs()) {
    CloseFlyBtn();
    return;
  }
  // A hero offer closes early once FlyMgr no longer enables its type; without a FlyMgr it runs out
  // its time.
  if (mFlyRewardType == FlyRewardType::AddHero && FlyMgr::HasInstance() &&
      !FlyMgr::Instance()->IsFlyTypeEnable(FlyRewardType::AddHero)) {
    CloseFlyBtn();
  }
}

float FlyBtnLogic::mFlyBtnLeftTime() const {
  if (!IsShowFlyBtn) return 0;
  const float left = MaxAdBtnSecs() - mFlyBtnPassTime;
  return left > 0 ? left : 0;
}

std::string FlyBtnLogic::mLeftTimeStr() const { return Util::GetTimeDesc(mFlyBtnLeftTime(), true); }

}  // namespace pinloop
