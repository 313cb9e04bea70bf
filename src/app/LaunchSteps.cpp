#include "app/LaunchSteps.h"

#include "app/GameHooks.h"
#include "debug/DebugMgr.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "services/PlayTimeMgr.h"
#include "services/RateMgr.h"
#include "ui/CameraMgr.h"
#include "ui/LoadingWindow.h"
#include "ui/ObjectPool.h"
#include "ui/WindowMgr.h"

namespace pinloop {

// The optional services (offline earnings, flying bonus, advert pacing) join
// these steps as they are built.

// A window model is the template registered under the window's default path.
void LaunchSteps::RegisterWindowModel(const std::string& name) {
  const engine::Prefab model = engine::Prefabs::Find("ui/Win_" + name);
  if (!model) {
    engine::Log::Warning("No window model for " + name);
    return;
  }
  WindowMgr::Instance().RegPrefab(name, model);
}

void LaunchSteps::OpenLoadingWindow() { WindowMgr::Instance().OpenWindow<LoadingWindow>(); }
void LaunchSteps::AddServiceTables(std::vector<engine::Routine>& /*coList*/) {}

void LaunchSteps::InitManagers() {
  WindowMgr::Instance().RegUIPath(ProjectResPath("UI"));
  ObjectPool::Instance().Init();
  CameraMgr* camera = CameraMgr::Instance();
  camera->Init();
  camera->mCanCtrl = [] { return !WindowMgr::Instance().IsBlockCtrl(); };
  DataMgr::Instance()->Init(mProjectShortName);
  // Always there, in this order.
  AutoMgr::Create();
  PlayTimeMgr::Create();
  RateMgr::Create();
  BufferMgr::Create();
  CoinMgr::Create();
  InstallGameHooks();
}

void LaunchSteps::RegisterBaseCommands() {
  DebugMgr* debug = DebugMgr::Instance();
  debug->AddDebugMenu("清除", [] { DataMgr::Instance()->ClearData(); });
  debug->AddDebugMenu("二小时", [] { CoinMgr::Instance()->AddCoin(FactoryMgr::IncomeBasePerSec() * 7200); });
  debug->AddDebugMenu("加钱", [] { CoinMgr::Instance()->AddCoin(1e96); });
  // The flying-bonus entries act once the flying bonus is enabled in this game.
  debug->AddDebugMenu("飞行-T", engine::KeyCode::T, [] {});
  debug->AddDebugMenu("飞行加速", [] { BufferMgr::Instance()->OpenBoost(); });
  debug->AddDebugMenu("飞行收益", [] { BufferMgr::Instance()->OpenProfitBuff(-1); });
  debug->AddDebugMenu("飞行Hero", [] {});
  debug->AddDebugMenu("飞行金币", [] {});
  debug->AddDebugMenu("Pause-Space", engine::KeyCode::Space, [] {});
}

bool LaunchSteps::OfflineEnabled() const { return false; }
void LaunchSteps::PauseOffline(bool /*pause*/) {}
void LaunchSteps::SetStatusReady() { DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready); }
void LaunchSteps::CloseLoadingWindow() { WindowMgr::Instance().CloseWindow<LoadingWindow>(); }
void LaunchSteps::UpdateDataMgr() { DataMgr::Instance()->LogicUpdate(); }

void LaunchSteps::UpdateManagers() {
  AutoMgr::Instance()->LogicUpdate();
  PlayTimeMgr::Instance()->LogicUpdate();
  BufferMgr::Instance()->LogicUpdate();
  CoinMgr::Instance()->LogicUpdate();
  WindowMgr::Instance().LogicUpdate();
}

void LaunchSteps::UpdateCamera() { CameraMgr::Instance()->LogicUpdate(); }

}  // namespace pinloop
