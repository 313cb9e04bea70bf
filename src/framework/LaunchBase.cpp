/*
 * Drives the launcher from start to quit. Start launches InitClient as a coroutine, which loads
 * the tables one by one, builds the logic layer and then compares versions. Update may be called
 * while that coroutine is still waiting, so the inited flag, set at the end of InitLogic, holds
 * back everything but the Simulation until then. Losing focus or quitting ends in a broadcast save
 * event.
 */
#include "framework/LaunchBase.h"

#include <string_view>

#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/CoDelegator.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "framework/Simulation.h"
#include "engine/PrefStore.h"

namespace pinloop {

namespace {
std::string WithoutWinPrefix(std::string name) {
  constexpr std::string_view kWin = "Win_";
  // The search resumes at the cut, so repeated prefixes go too: "Shop_Win_Win_Top" becomes
  // "Shop_Win_Top" and then "Shop_Top".
  for (std::size_t at = name.find(kWin); at != std::string::npos; at = name.find(kWin, at)) name.erase(at, kWin.size());
  return name;
}
}  // namespace

LaunchBase::LaunchBase() = default;
LaunchBase::~LaunchBase() = default;

std::string LaunchBase::ProjectResPath(const std::string& path) const {
  // An empty project folder is the asset folder itself.
  return mProjectShortName.empty() ? path : mProjectShortName + "/" + path;
}

void LaunchBase::PrepareProcess() {
  engine::Log::Info(" Launch Awake Begin......");
  engine::Application::SetCulture("en-US");
  engine::Application::SetSleepTimeout(engine::Application::kSleepNever);
}

// Empty when no version was ever stored, which CheckVersion takes as a first start.
std::string LaunchBase::GameVersion() const { return engine::Prefs::Current().GetString(kGameVersionKey, ""); }

void LaunchBase::Start() {
  OnPreInit();
  CoDelegator::RunRoutine(InitClient());
}

engine::Routine LaunchBase::InitClient() {
  for (const std::string& model : mWindowModels) RegisterWindowModel(WithoutWinPrefix(model));
  OpenLoadingWindow();
  // InitLogic relies on the tables, so it must stay behind this wait.
  co_await CoDelegator::RunRoutine(InitRefDatas());
  InitLogic();
  CheckVersion();
}

engine::Routine LaunchBase::InitRefDatas() {
  engine::Log::Info("RefDataMgr Init Start!!!");
  std::vector<engine::Routine> coList;
  AddServiceTables(coList);
  // Runs after the service tables were added, so the game can append to the list or alter it.
  OnProcessRefDatas(coList);
  // Tables load strictly one after another; the count is read once.
  const std::size_t count = coList.size();
  for (std::size_t i = 0; i < count; ++i) {
    co_await CoDelegator::RunRoutine(std::move(coList[i]));
  }
  engine::Log::Info("RefDataMgr Init End!!!");
  co_await engine::NextFrame{};
}

void LaunchBase::InitLogic() {
  InitManagers();
  OnInitLogic();
  InitBaseCommands();
  if (OfflineEnabled()) PauseOffline(false);
  SetStatusReady();
  CloseLoadingWindow();
  // Set last: from here Update drives the managers and focus changes reach PauseOffline.
  inited = true;
}

void LaunchBase::InitBaseCommands() { RegisterBaseCommands(); }

void LaunchBase::CheckVersion() {
  const std::string& version = engine::Application::Version();
  const std::string stored = GameVersion();
  if (stored.empty()) {
    engine::Prefs::Current().SetString(kGameVersionKey, version);
    OnVersionInit(version);
  } else if (stored != version) {
    // Stored first, so the hook already sees the new version in the key.
    engine::Prefs::Current().SetString(kGameVersionKey, version);
    // With "1.0" stored and "1.1" running, this passes ("1.0", "1.1"); equal versions call no
    // hook.
    OnVersionUpgrade(stored, version);
  }
}

void LaunchBase::Update() {
  // Ahead of the inited check, so scheduled events also fire while the tables load.
  if (mIsUpdateOtherMgr) Simulation::Tick();
  if (!inited) return;
  if (mIsUpdateDataMgr) UpdateDataMgr();
  if (mIsUpdateOtherMgr) UpdateManagers();
  if (mIsUpdateCameraMgr) UpdateCamera();
  if (mIsUpdateGameLogic) OnLogicUpdate();
}

void LaunchBase::OnApplicationFocus(bool focus) {
  engine::Log::Info(engine::Format("OnApplicationFocus {0}", focus));
  if (inited && OfflineEnabled()) PauseOffline(!focus);
  // Not tied to inited: the save event goes out during loading as well.
  if (!focus) SaveData();
}

void LaunchBase::OnApplicationQuit() {
  engine::Log::Info("OnApplicationQuit");
  if (inited && OfflineEnabled()) PauseOffline(true);
  SaveData();
}

void LaunchBase::SaveData() { EventManager::Broadcast(LGEventGameSave{}); }

}  // namespace pinloop
