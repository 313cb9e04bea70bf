/*
 * Ticks a countdown while running and, when it fires, goes through the registered pairs in order,
 * running those whose condition holds.
 */
#include "framework/AutoMgr.h"

#include "framework/CountDown.h"

namespace pinloop {

AutoMgr::AutoMgr() = default;
AutoMgr::~AutoMgr() = default;

void AutoMgr::Init() {
  mIsRunning = false;
  mRunProcess = std::make_unique<CountDown>(1.0F, [this] { FixedLogicUpdate(); }, "");
  IsEnabled = true;
}

void AutoMgr::AddAction(DelegateCanRun canRun, DelegateRun run) {
  mAutoActionItems.push_back({std::move(canRun), std::move(run)});
}

void AutoMgr::LogicUpdate() {
  if (mIsRunning) mRunProcess->Tick();
}

void AutoMgr::FixedLogicUpdate() {
  // Index loop: an action may register another.
  for (std::size_t i = 0; i < mAutoActionItems.size(); ++i) {
    // A copy, since an action that registers another can reallocate the list while it is still
    // running.
    const AutoActionItem item = mAutoActionItems[i];
    if (item.mCanRun && item.mCanRun() && item.mRun) item.mRun();
  }
}

}  // namespace pinloop
