#pragma once
// The game's launcher: its frame rate, its enabled services, its tables and
// its start-up logic.

#include "app/Launch.h"

namespace pinloop {

class GameLaunch : public Launch<GameLaunch> {
 public:
  static constexpr int kFrameRate = 60;

 protected:
  void OnVersionInit(const std::string& ver) override;
  void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) override;
  void OnPreInit() override;
  void OnProcessRefDatas(std::vector<engine::Routine>& coList) override;
  void OnInitLogic() override;
  void OnLogicUpdate() override;
};

}  // namespace pinloop
