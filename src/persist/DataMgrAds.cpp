#include "engine/Log.h"
#include "persist/DataMgr.h"

namespace pinloop {

// Until the advert stack is wired in, no advert is ever ready.
bool DataMgr::IsRewardADReady() const { return false; }
bool DataMgr::IsInterstitialADReady() const { return false; }

void DataMgr::ShowRewardAD(CommonAdType commonAdType, std::function<void()> /*doneCallBack*/) {
  mLastRewardADType = commonAdType;
}

void DataMgr::ShowIntertitialAd() {}
void DataMgr::ShowRewardMsg() {}
void DataMgr::ShowIntertitialMsg() {}

}  // namespace pinloop
