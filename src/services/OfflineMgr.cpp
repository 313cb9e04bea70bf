#include "services/OfflineMgr.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/Simulation.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "services/ServiceHooks.h"

namespace pinloop {

OfflineMgr::OfflineMgr() = default;
OfflineMgr::~OfflineMgr() = default;

void OfflineMgr::Init() {
  mKeyLastTimes = std::make_unique<LongCfgKey>("Global_LastTime", 0);
  IsEnabled = true;
}

void OfflineMgr::OnPause(bool pauseStatus) {
  if (pauseStatus) {
    mKeyLastTimes->Val(Util::CurrentSeconds());
    return;
  }
  if (mKeyLastTimes->Val() < 1) return;  // never went away yet
  const std::int64_t now = Util::CurrentSeconds();
  const std::int64_t passed = now - mKeyLastTimes->Val();
  mKeyLastTimes->Val(now);
  engine::Log::Info(engine::Format("passTime {0}", passed));
  // A clock set back gives a negative absence: nothing was earned, but the
  // new stamp above keeps the next measurement honest.
  const std::int64_t away = passed < 0 ? 0 : passed;
  if (passed >= 0) OnOfflineSecondsLogic(away);
  OnOfflineSeconds(away);
}

void OfflineMgr::OnOfflineSecondsLogic(std::int64_t secs) {
  if (secs < 0) return;
  const DataMgr& tuning = *DataMgr::Instance();
  if (secs > tuning.OfflineRewardMaxSeconds) secs = tuning.OfflineRewardMaxSeconds;
  Simulation::ScheduleCall(kPayDelaySecs)->Action = [secs] {
    if (!CoinMgr::HasInstance() || !DataMgr::HasInstance()) return;
    const DataMgr& data = *DataMgr::Instance();
    // The income in force now, with any buff still running.
    CoinMgr::Instance()->AddCoin(FactoryMgr::IncomeBasePerSec() * static_cast<double>(secs) *
                                 static_cast<double>(data.OfflineRewardDefaultMulti));
    if (secs > data.OfflineRewardMinSeconds) {
      if (const auto& open = ServiceHooks::Current().openOfflineWindow) open(secs);
    }
  };
}

}  // namespace pinloop
