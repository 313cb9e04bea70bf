#pragma once
// The launcher: the one component the engine drives and the composition
// root. It prepares the process, loads the tables one after another over
// several frames, creates the managers in a fixed order, calls the game's
// hooks at fixed points, then runs one logic update of every manager per
// frame, and announces a save when the application loses focus or quits.
//
// This class holds the sequence; the steps that create and drive concrete
// managers of higher layers are virtual, filled in by the composition root
// (app/Launch.h), and the game's own hooks come last (app/GameLaunch.h).

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace pinloop {

class LaunchBase : public engine::Component {
 public:
  LaunchBase();
  ~LaunchBase() override;

  // Set on the scene object: the resource folder of the project. Empty means
  // the asset folder itself.
  std::string mProjectShortName;
  // Set on the scene object: extra window models to register.
  std::vector<std::string> mWindowModels;

  bool inited = false;
  // The application version seen at the previous start. Kept in the store's
  // string slot directly: the typed keys live a layer above the launcher.
  static constexpr const char* kGameVersionKey = "Game_Version";
  std::string GameVersion() const;
  bool mIsUpdateDataMgr = true;
  bool mIsUpdateOtherMgr = true;
  bool mIsUpdateCameraMgr = true;
  bool mIsUpdateGameLogic = true;
  bool mIsUpdateFactoryDataMgr = true;
  bool mIsUpdateFactoryViewMgr = true;

  std::string ProjectResPath(const std::string& path) const;

  engine::Routine InitClient();
  engine::Routine InitRefDatas();
  void InitLogic();
  void InitBaseCommands();
  void SaveData();

 protected:
  // The scene-singleton base calls this once the instance is settled.
  void PrepareProcess();

  // Steps that reach managers of higher layers, in the order they run.
  virtual void RegisterWindowModel(const std::string& /*name*/) {}
  virtual void OpenLoadingWindow() {}
  virtual void AddServiceTables(std::vector<engine::Routine>& /*coList*/) {}
  virtual void InitManagers() {}  // window folder, pool, camera, data manager, logic managers
  virtual void RegisterBaseCommands() {}
  virtual bool OfflineEnabled() const { return false; }
  virtual void PauseOffline(bool /*pause*/) {}
  virtual void SetStatusReady() {}
  virtual void CloseLoadingWindow() {}
  virtual void UpdateDataMgr() {}
  virtual void UpdateManagers() {}  // logic managers, then the windows
  virtual void UpdateCamera() {}

  // The game's hooks.
  virtual void OnVersionInit(const std::string& /*ver*/) {}
  virtual void OnVersionUpgrade(const std::string& /*oldVer*/, const std::string& /*newVer*/) {}
  virtual void OnPreInit() {}
  virtual void OnProcessRefDatas(std::vector<engine::Routine>& /*coList*/) {}
  virtual void OnInitLogic() {}
  virtual void OnLogicUpdate() {}

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;

 private:
  void CheckVersion();
};

}  // namespace pinloop
