/*
 * Connects the offline and fly reward windows to the service hooks and gives FlyMgr its test for
 * offering a runner.
 */
#include "app/GameHooks.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "services/FlyMgr.h"
#include "services/ServiceHooks.h"
#include "ui/FlyRewardWindow.h"
#include "ui/OfflineWindow.h"

namespace pinloop {

void InstallOfflineFlyHooks() {
  ServiceHooks& services = ServiceHooks::Current();
  services.openOfflineWindow = [](long long offlineSeconds) { OfflineWindow::Open(offlineSeconds); };
  services.openFlyReward = [](FlyRewardType type) { FlyRewardWindow::Open(type); };

  // FlyMgr must be created before this runs, or the check is not set.
  if (FlyMgr::IsEnabled && FlyMgr::HasInstance()) {
    // A free runner is offered only while the shown world could take one.
    FlyMgr::Instance()->mFuncCheckAddHero = [] {
      // Without a world manager or a current world the answer is no.
      if (!FactoryDataMgr::HasInstance()) return false;
      const FactoryInfo* world = FactoryDataMgr::Instance()->CurFactoryInfo();
      return world != nullptr && world->CanADSummonUp().mSuccess;
    };
  }
}

}  // namespace pinloop
