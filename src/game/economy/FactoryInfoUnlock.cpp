// Unlocking a world (also its very first start).

#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/FactoryInfo.h"
#include "persist/DataMgr.h"

namespace pinloop {

void FactoryInfo::Init() {
  mKeyUnlocked->Val(true);
  // A fresh runner list; the stored runner levels stay in the store.
  mKeyHeroIDs->Val({});
  mHeros.clear();
  mHeroIDsInOrder.clear();
  mKeyLayoutLevel->Val(mTuning.mDefaultSizeLevel);
  ResetLayout();
  OnSuccessUpSummon(0, true);
  const int n = RefFactoryID();
  EventManager::Broadcast(LGEventFactoryUnlock(n));
  EventManager::Broadcast(LGEventReportEvent("UnlockFloor"));
  if (DataMgr::HasInstance()) {
    DataMgr::Instance()->ReportFactoryUnlock(n);
    DataMgr::Instance()->ReportFloorUnlock(n, mLayoutLevel());
  }
}

}  // namespace pinloop
