#pragma once
// Measures how long the game was away (closed or in the background) and pays
// coins for that time: a small share at once, and the offline window offers
// the full amount again when the absence was long enough.

#include <cstdint>
#include <memory>

#include "framework/QvSingleton.h"
#include "framework/Signal.h"

namespace pinloop {

class LongCfgKey;

class OfflineMgr : public LogicSingleton<OfflineMgr> {
 public:
  static inline EnabledFlag IsEnabled;
  // Seconds of game time between the return and the payment.
  static constexpr double kPayDelaySecs = 1.0;

  OfflineMgr();
  ~OfflineMgr() override;

  void Init() override;
  void Clear() {}

  // true: the game goes away (stamp); false: it is back (measure and pay).
  void OnPause(bool pauseStatus);
  // Pays for an absence of secs seconds, one second of game time later.
  void OnOfflineSecondsLogic(std::int64_t secs);

  // The measured absence in seconds, after each measurement.
  Signal<std::int64_t> OnOfflineSeconds;
  // Wall-clock seconds at which the game last went away; 0 = never.
  std::unique_ptr<LongCfgKey> mKeyLastTimes;
};

}  // namespace pinloop
