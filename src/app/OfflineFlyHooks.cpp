#include "app/GameHooks.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "services/FlyMgr.h"

namespace pinloop {

void InstallOfflineFlyHooks() {
  if (FlyMgr::IsEnabled && FlyMgr::HasInstance()) {
    // A free runner is offered only while the shown world could take one.
    FlyMgr::Instance()->mFuncCheckAddHero = [] {
      if (!FactoryDataMgr::HasInstance()) return false;
      const FactoryInfo* world = FactoryDataMgr::Instance()->CurFactoryInfo();
      return world != nullptr && world->CanADSummonUp().mSuccess;
    };
  }
}

}  // namespace pinloop
