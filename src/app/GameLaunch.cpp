#include "app/GameLaunch.h"

#include "engine/Application.h"
#include "engine/Log.h"

namespace pinloop {

void GameLaunch::OnVersionInit(const std::string& ver) { engine::Log::Info("OnVersionInit:" + ver); }

void GameLaunch::OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) {
  engine::Log::Info("OnVersionUpgrade:" + oldVer + "=>" + newVer);
}

void GameLaunch::OnPreInit() { engine::Application::SetTargetFrameRate(kFrameRate); }

void GameLaunch::OnProcessRefDatas(std::vector<engine::Routine>& /*coList*/) {}

void GameLaunch::OnInitLogic() {}

void GameLaunch::OnLogicUpdate() {}

}  // namespace pinloop
