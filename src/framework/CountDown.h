#pragma once
// An interval timer its owner ticks once per frame with the frame time. When
// the accumulated time reaches the target it starts again from zero (the
// excess is dropped) and calls the action: at most one firing per tick. A
// paused timer keeps its accumulated time; Stop and Restart clear it.

#include <functional>
#include <string>

namespace pinloop {

class CountDown {
 public:
  using Action = std::function<void()>;

  CountDown(float target, Action action, std::string name = {});

  void Tick();
  void Reset();
  void Pause();
  void Resume();
  void Stop();
  void Restart();
  // Starts from zero only if it is not running already.
  void TryStart();

  bool mEnable = true;
  float _mCurTime = 0;
  float mTargetTime;
  Action mAction;
  std::string mName;
};

}  // namespace pinloop
