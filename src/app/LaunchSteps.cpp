#include "app/LaunchSteps.h"

#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "persist/DataMgr.h"

namespace pinloop {

// Windows, the object pool, the camera, the debug menu and the logic
// managers of the economy and services join these steps as they are built.

void LaunchSteps::RegisterWindowModel(const std::string& /*name*/) {}
void LaunchSteps::OpenLoadingWindow() {}
void LaunchSteps::AddServiceTables(std::vector<engine::Routine>& /*coList*/) {}

void LaunchSteps::InitManagers() {
  DataMgr::Instance()->Init(mProjectShortName);
  // Always there, in this order (play time, rating and buffs join before the coins).
  AutoMgr::Create();
  CoinMgr::Create();
}

void LaunchSteps::RegisterBaseCommands() {}
bool LaunchSteps::OfflineEnabled() const { return false; }
void LaunchSteps::PauseOffline(bool /*pause*/) {}
void LaunchSteps::SetStatusReady() { DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready); }
void LaunchSteps::CloseLoadingWindow() {}
void LaunchSteps::UpdateDataMgr() { DataMgr::Instance()->LogicUpdate(); }

void LaunchSteps::UpdateManagers() {
  AutoMgr::Instance()->LogicUpdate();
  CoinMgr::Instance()->LogicUpdate();
}

void LaunchSteps::UpdateCamera() {}

}  // namespace pinloop
