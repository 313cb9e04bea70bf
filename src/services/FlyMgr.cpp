#include "services/FlyMgr.h"

namespace pinloop {

FlyMgr::FlyMgr() = default;
FlyMgr::~FlyMgr() = default;

void FlyMgr::Init() { IsEnabled = true; }
void FlyMgr::LogicUpdate() {}
void FlyMgr::UpdateFlyTime() {}
void FlyMgr::OpenFly() {}
bool FlyMgr::IsFlyTypeEnable(FlyRewardType /*type*/) const { return true; }
void FlyMgr::OpenFlyBtn(FlyRewardType /*type*/) {}
void FlyMgr::CloseFlyBtn(FlyRewardType /*type*/) {}
FlyBtnLogic* FlyMgr::GetFlyBtnLogic(FlyRewardType /*type*/) { return nullptr; }
void FlyMgr::DebugFlyAddHero() {}
void FlyMgr::DebugFlyCoin() {}

}  // namespace pinloop
