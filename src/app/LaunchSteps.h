#pragma once
// The launcher's steps that reach concrete managers: the composition root
// names each manager, creates it and drives it in a fixed order.

#include <string>
#include <string_view>
#include <vector>

#include "framework/LaunchBase.h"

namespace pinloop {

class LaunchSteps : public LaunchBase {
 protected:
  void RegisterWindowModel(const std::string& name) override;
  void OpenLoadingWindow() override;
  void AddServiceTables(std::vector<engine::Routine>& coList) override;
  void InitManagers() override;
  void RegisterBaseCommands() override;
  bool OfflineEnabled() const override;
  void PauseOffline(bool pause) override;
  void SetStatusReady() override;
  void CloseLoadingWindow() override;
  void UpdateDataMgr() override;
  void UpdateManagers() override;
  void UpdateCamera() override;

  enum class ManagerStep { Create, Update };
  // After each logic manager is created or updated, with its type name, so a
  // launcher can watch the order. Nothing here.
  virtual void OnManagerStep(ManagerStep /*step*/, std::string_view /*manager*/) {}

 private:
  template <typename Mgr>
  void CreateManager();
  template <typename Mgr>
  void UpdateManager(Mgr* manager);
};

}  // namespace pinloop
