/*
 * Accumulates frame time and fires the action from inside Tick; the other methods only rewrite the
 * accumulator and the enable flag.
 */
#include "framework/CountDown.h"

#include <utility>

#include "engine/Engine.h"

namespace pinloop {

CountDown::CountDown(float target, Action action, std::string name)
    : mTargetTime(target), mAction(std::move(action)), mName(std::move(name)) {}

void CountDown::Tick() {
  if (!mEnable) return;
  _mCurTime += static_cast<float>(engine::Time::deltaTime());
  if (_mCurTime < mTargetTime) return;
  // With a target of 1, a tick of 0.3 at 0.9 fires and leaves 0, not 0.2.
  _mCurTime = 0;
  if (mAction) mAction();
}

void CountDown::Reset() { _mCurTime = 0; }
void CountDown::Pause() { mEnable = false; }
void CountDown::Resume() { mEnable = true; }

void CountDown::Stop() {
  _mCurTime = 0;
  mEnable = false;
}

void CountDown::Restart() {
  _mCurTime = 0;
  mEnable = true;
}

void CountDown::TryStart() {
  if (mEnable) return;
  Restart();
}

}  // namespace pinloop
