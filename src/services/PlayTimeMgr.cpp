/*
 * Turns frame time into a stored play-time total. LogicUpdate collects frames in mPassTime and,
 * for each full step, raises the stored seconds and broadcasts the new total. It needs Init to
 * have created the keys, whereas the queries answer 0 before that.
 */
#include "services/PlayTimeMgr.h"

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "persist/CfgKeys.h"
#include "refdata/Util.h"

namespace pinloop {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
}  // namespace

PlayTimeMgr::PlayTimeMgr() = default;
PlayTimeMgr::~PlayTimeMgr() = default;

void PlayTimeMgr::Init() {
  mKeyPlaySecs = std::make_unique<DoubleCfgKey>("Global_PlaySecs", 0.0);
  mKeyPlayStartTime = std::make_unique<LongCfgKey>("Global_PlayStartTime", 0);
  // A stored 0 means no start is known yet, so later runs keep the first stamp.
  if (mKeyPlayStartTime->Val() == 0) mKeyPlayStartTime->Val(Util::CurrentSeconds());
  mPassTime = 0;
  IsEnabled = true;
}

void PlayTimeMgr::LogicUpdate() {
  mPassTime += static_cast<float>(engine::Time::deltaTime());
  if (mPassTime <= static_cast<float>(BroadcastInterval)) return;
  // Subtracting keeps the remainder: 10.5 seconds book 10 and carry 0.5 into the next step.
  mPassTime -= static_cast<float>(BroadcastInterval);
  const double total = mKeyPlaySecs->Val() + BroadcastInterval;
  mKeyPlaySecs->Val(total);
  mLGPlayTimeChange.mNewVal = total;
  EventManager::Broadcast(mLGPlayTimeChange);
  engine::Log::Info(engine::Format("Notify LGPlayTimeChange {0}", total));
}

double PlayTimeMgr::mPlaySecs() const { return mKeyPlaySecs ? mKeyPlaySecs->Val() : 0.0; }

int PlayTimeMgr::mPlayMinutes() const { return static_cast<int>(mPlaySecs() / 60); }

int PlayTimeMgr::mPlayDays() const {
  if (!mKeyPlayStartTime) return 0;
  // Full 24-hour spans, not calendar days: 100000 seconds give 1.
  return static_cast<int>((Util::CurrentSeconds() - mKeyPlayStartTime->Val()) / kSecondsPerDay);
}

}  // namespace pinloop
