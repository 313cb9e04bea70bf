#include "services/AdTriggerMgr.h"

namespace pinloop {

AdTriggerMgr::AdTriggerMgr() = default;
AdTriggerMgr::~AdTriggerMgr() = default;

void AdTriggerMgr::Init() { IsEnabled = true; }
void AdTriggerMgr::IncClickCount() {}
void AdTriggerMgr::ShowAdNoHint() {}
void AdTriggerMgr::ResetTrigger() {
  mCurShowAdTime = 0;
  mClickCount = 0;
}
bool AdTriggerMgr::IsIgnoreAD() const { return mShouldIgnoreAD && mShouldIgnoreAD(); }
void AdTriggerMgr::UpdateShowAdTime() {}
void AdTriggerMgr::ShowAd() {}

}  // namespace pinloop
