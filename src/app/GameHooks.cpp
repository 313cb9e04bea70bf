#include "app/GameHooks.h"

#include "game/economy/EconomyHooks.h"
#include "services/BufferMgr.h"
#include "services/RateMgr.h"

namespace pinloop {

void InstallGameHooks() {
  EconomyHooks& economy = EconomyHooks::Current();
  economy.profitMultiplier = [] { return static_cast<double>(BufferMgr::Instance()->QueryProfitMulti()); };
  economy.profitSubject = [] { return &BufferMgr::Instance()->mProfitSubject; };
  economy.boostOpen = [] { return BufferMgr::Instance()->BoostOpen(); };
  economy.tryShowRateWindow = [](bool force) { RateMgr::Instance()->TryShowRateWindow(force); };
}

}  // namespace pinloop
