#pragma once
// Total play time over all runs, gathered from frame time in steps of ten
// seconds (time in the background is not counted, and less than a step is
// lost when the game closes), and the days since the first launch.

#include <cstdint>
#include <memory>

#include "framework/Events.h"
#include "framework/QvSingleton.h"

namespace pinloop {

class DoubleCfgKey;
class LongCfgKey;

class PlayTimeMgr : public LogicSingleton<PlayTimeMgr> {
 public:
  static inline EnabledFlag IsEnabled;
  static constexpr int BroadcastInterval = 10;

  PlayTimeMgr();
  ~PlayTimeMgr() override;

  void Init() override;
  void LogicUpdate();
  void Clear() {}

  double mPlaySecs() const;
  int mPlayMinutes() const;
  // Whole days of wall-clock time since the first launch.
  int mPlayDays() const;

  std::unique_ptr<DoubleCfgKey> mKeyPlaySecs;
  std::unique_ptr<LongCfgKey> mKeyPlayStartTime;
  float mPassTime = 0;
  // One record, reused for every step.
  LGPlayTimeChange mLGPlayTimeChange{0, BroadcastInterval};
};

}  // namespace pinloop
