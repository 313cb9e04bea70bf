/*
 * Creates the managers in a fixed order, connects the hooks between them and drives them frame by
 * frame. InitManagers prepares windows, pool, camera and saved data, then creates the logic
 * managers and installs the hooks at the very end. UpdateManagers runs those that need a per-frame
 * update, followed by the windows. Optional managers depend on their IsEnabled flag, which the
 * game has to set before InitManagers; later calls reach them through a helper that returns null
 * when they are absent.
 */
#include "app/LaunchSteps.h"

#include "app/GameHooks.h"
#include "debug/DebugMgr.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/TypeName.h"
#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "services/AdTriggerMgr.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "services/OfflineMgr.h"
#include "services/PlayTimeMgr.h"
#include "services/RateMgr.h"
#include "services/ReportMgr.h"
#include "ui/CameraMgr.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/ObjectPool.h"
#include "ui/WindowMgr.h"

namespace pinloop {

namespace {
// An optional manager takes part only when it was enabled and created.
template <typename Mgr>
Mgr* Optional() {
  // IsEnabled can be set before the manager is created, so both are tested; callers skip their
  // work on null.
  return Mgr::IsEnabled && Mgr::HasInstance() ? Mgr::Instance() : nullptr;
}
}  // namespace

// A window model is the template registered under the window's default path.
void LaunchSteps::RegisterWindowModel(const std::string& name) {
  const engine::Prefab model = engine::Prefabs::Find("ui/Win_" + name);
  // A missing model is only logged and the name stays unregistered, so the launch goes on.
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
  // Asked at the time of use, so a window that blocks input later still stops camera control.
  camera->mCanCtrl = [] { return !WindowMgr::Instance().IsBlockCtrl(); };
  DataMgr::Instance()->Init(mProjectShortName);
  if (DebugMgr::IsDebug() && ReportMgr::IsEnabled) CreateManager<ReportMgr>();
  // Always there, in this order.
  CreateManager<AutoMgr>();
  CreateManager<PlayTimeMgr>();
  CreateManager<RateMgr>();
  CreateManager<BufferMgr>();
  CreateManager<CoinMgr>();
  // The optional ones exist only when the game enabled them beforehand.
  if (OfflineMgr::IsEnabled) CreateManager<OfflineMgr>();
  if (FlyMgr::IsEnabled) {
    CreateManager<FlyMgr>();
    WindowMgr::Instance().OpenWindow<FlyWrapperWindow>();
  }
  if (AdTriggerMgr::IsEnabled) CreateManager<AdTriggerMgr>();
  // Last, so that every seam can reach the manager it points at.
  InstallGameHooks();
}

void LaunchSteps::RegisterBaseCommands() {
  DebugMgr* debug = DebugMgr::Instance();
  debug->AddDebugMenu("清除", [] { DataMgr::Instance()->ClearData(); });
  // 7200 is 2 x 3600 seconds, so a base income of 5 per second adds 36000 coins.
  debug->AddDebugMenu("二小时", [] { CoinMgr::Instance()->AddCoin(FactoryMgr::IncomeBasePerSec() * 7200); });
  debug->AddDebugMenu("加钱", [] { CoinMgr::Instance()->AddCoin(1e96); });
  debug->AddDebugMenu("飞行-T", engine::KeyCode::T, [] {
    if (FlyMgr* fly = Optional<FlyMgr>()) fly->OpenFly();
  });
  debug->AddDebugMenu("飞行加速", [] { BufferMgr::Instance()->OpenBoost(); });
  debug->AddDebugMenu("飞行收益", [] { BufferMgr::Instance()->OpenProfitBuff(-1); });
  debug->AddDebugMenu("飞行Hero", [] {
    if (FlyMgr* fly = Optional<FlyMgr>()) fly->DebugFlyAddHero();
  });
  debug->AddDebugMenu("飞行金币", [] {
    if (FlyMgr* fly = Optional<FlyMgr>()) fly->DebugFlyCoin();
  });
  debug->AddDebugMenu("Pause-Space", engine::KeyCode::Space, [] {});
}

bool LaunchSteps::OfflineEnabled() const { return OfflineMgr::IsEnabled; }

void LaunchSteps::PauseOffline(bool pause) {
  if (OfflineMgr* offline = Optional<OfflineMgr>()) offline->OnPause(pause);
}
void LaunchSteps::SetStatusReady() { DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready); }
void LaunchSteps::CloseLoadingWindow() { WindowMgr::Instance().CloseWindow<LoadingWindow>(); }
void LaunchSteps::UpdateDataMgr() { DataMgr::Instance()->LogicUpdate(); }

// Optional managers are looked up again on each call. RateMgr and OfflineMgr are created but not
// driven here; OfflineMgr is told of pauses through PauseOffline. Windows come last, after the
// logic of the same frame.
void LaunchSteps::UpdateManagers() {
  UpdateManager(AutoMgr::Instance());
  UpdateManager(PlayTimeMgr::Instance());
  UpdateManager(BufferMgr::Instance());
  UpdateManager(CoinMgr::Instance());
  if (FlyMgr* fly = Optional<FlyMgr>()) UpdateManager(fly);
  if (AdTriggerMgr* trigger = Optional<AdTriggerMgr>()) UpdateManager(trigger);
  WindowMgr::Instance().LogicUpdate();
}

// The step is reported after Create returns, so an observer sees a manager that exists. The
// template is defined in this file, so it can be used only here.
template <typename Mgr>
void LaunchSteps::CreateManager() {
  Mgr::Create();
  OnManagerStep(ManagerStep::Create, engine::TypeName<Mgr>());
}

template <typename Mgr>
void LaunchSteps::UpdateManager(Mgr* manager) {
  manager->LogicUpdate();
  // One static per manager type: the name is built at the first update and not on every frame.
  static const std::string name = engine::TypeName<Mgr>();
  OnManagerStep(ManagerStep::Update, name);
}

void LaunchSteps::UpdateCamera() { CameraMgr::Instance()->LogicUpdate(); }

}  // namespace pinloop
