#pragma once
// The launcher's steps that reach concrete managers: the composition root
// names each manager, creates it and drives it in a fixed order.

#include <string>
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
};

}  // namespace pinloop
