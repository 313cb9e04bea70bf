#include "services/FlyBtnLogic.h"

namespace pinloop {

void FlyBtnLogic::OpenFlyBtn() {}
void FlyBtnLogic::CloseFlyBtn() {}
void FlyBtnLogic::UpdateFlyBtn() {}
float FlyBtnLogic::mFlyBtnLeftTime() const { return 0; }
std::string FlyBtnLogic::mLeftTimeStr() const { return {}; }

}  // namespace pinloop
