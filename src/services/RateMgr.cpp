/*
 * Offers the rating window through a service hook and stores that it did, which blocks later
 * offers unless the caller forces one.
 */
#include "services/RateMgr.h"

#include "persist/CfgKeys.h"
#include "services/ServiceHooks.h"

namespace pinloop {

RateMgr::RateMgr() = default;
RateMgr::~RateMgr() = default;

void RateMgr::Init() {
  mKeyIsShowRateWindow = std::make_unique<BoolCfgKey>("RateMgr_IsShowRateWindow", false);
  IsEnabled = true;
}

void RateMgr::TryShowRateWindow(bool force) {
  if (!force && mIsShowRateWindow()) return;
  // Stored before the hook is looked up, so the offer counts as made even with no hook installed.
  if (mKeyIsShowRateWindow) mKeyIsShowRateWindow->Val(true);
  if (const auto& open = ServiceHooks::Current().openRateWindow) open();
}

void RateMgr::ShowRate() {
  if (const auto& review = ServiceHooks::Current().requestReview) review();
}

bool RateMgr::mIsShowRateWindow() const { return mKeyIsShowRateWindow && mKeyIsShowRateWindow->Val(); }

}  // namespace pinloop
