/*
 * Runs two kinds of timed bonus. Auto-collect and the boost are frame-time counters that start at
 * zero on opening and close themselves on reaching their maximum, while a profit buff compares a
 * stored end second with the wall clock. Init must come first: it reads the durations from DataMgr
 * and creates both buffs. After that LogicUpdate advances everything once per call. Changes go out
 * as EventManager broadcasts, and profit changes also notify mProfitSubject.
 */
#include "services/BufferMgr.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/CfgKeys.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"

namespace pinloop {

namespace {

// Profit_2 with EndTime gives Buff_Profit_2_EndTime. Renaming an enumerator's text would cut the
// buff off from its stored values.
std::string BuffKey(BuffType type, const char* field) {
  return "Buff_" + std::string(EnumName(type)) + "_" + field;
}

float FrameDelta() { return static_cast<float>(engine::Time::deltaTime()); }

}  // namespace

// ---- BuffInfo

BuffInfo::BuffInfo(BuffType buffType, Subject& profitSubject)
    : mBuffType(buffType),
      mCountDown(1.0F, [this] { OnProcessBuff(); }, BuffKey(buffType, "CountDown")),
      mEndTime(std::make_unique<LongCfgKey>(BuffKey(buffType, "EndTime"), 0)),
      mIsForever(std::make_unique<BoolCfgKey>(BuffKey(buffType, "IsForever"), false)),
      mProfitSubject(profitSubject) {}

BuffInfo::~BuffInfo() = default;

void BuffInfo::LogicUpdate() {
  if (!IsForever() && mEndTime->Val() > 0) mCountDown.Tick();
}

void BuffInfo::OnProcessBuff() {
  if (IsEffect()) return;
  engine::Log::Info(engine::Format("OnProcessBuff mBuffType {0} EndTime{1} Timeout", mBuffType, mEndTime->Val()));
  // Back at 0, the end time stops the countdown in LogicUpdate, so one expiry is announced once.
  mEndTime->Val(0);
  Announce(false);
}

void BuffInfo::OpenBuffer(std::int64_t secs) {
  // At second 1000, adding 30 to an end of 1060 gives 1090; with an end of 900, already past, it
  // gives 1030.
  mEndTime->Val(std::max(Util::CurrentSeconds(), mEndTime->Val()) + secs);
  Announce(true);
}

void BuffInfo::OpenBufferForever() {
  mIsForever->Val(true);
  Announce(true);
}

bool BuffInfo::IsForever() const { return mIsForever->Val(); }

bool BuffInfo::IsEffect() const { return IsForever() || Util::CurrentSeconds() < mEndTime->Val(); }

// Meaningful only while IsEffect holds: an expired buff gives zero or less, and an end time of 0
// gives the negated clock.
std::int64_t BuffInfo::LeftTime() const {
  if (IsForever()) return std::numeric_limits<std::int64_t>::max();
  return mEndTime->Val() - Util::CurrentSeconds();
}

double BuffInfo::LeftTimeOfDouble() const {
  if (IsForever()) return std::numeric_limits<double>::max();
  return static_cast<double>(mEndTime->Val()) - Util::CurrentSecondsOfDouble();
}

std::int64_t BuffInfo::EndTime() const { return mEndTime->Val(); }

void BuffInfo::Announce(bool isOpen) {
  EventManager::Broadcast(LGEventProfitOpen(isOpen));
  mProfitSubject.Notify();
}

// ---- BufferMgr

BufferMgr::BufferMgr() = default;
BufferMgr::~BufferMgr() = default;

void BufferMgr::Init() {
  mAutoCountDown = std::make_unique<CountDown>(
      DataMgr::Instance()->IntervalOfAutoCollectSecs, [] { EventManager::Broadcast(LGEventAutoCollectTrigger{}); },
      "AutoCollect");
  // Adding 0 sets the plain tuned maximum. Without these two calls the maxima would stay 0 and a
  // bonus would close in its first update.
  ResetMaxAutoCollectTimeByAdd(0);
  ResetMaxBoostTimeByAdd(0);
  // Created now so that a buff stored by an earlier run counts at once; the queries go through
  // FindBuff, which creates nothing and treats an absent buff as closed.
  BuffOfType(BuffType::Profit_2);
  BuffOfType(BuffType::Profit_5);
  IsEnabled = true;
}

void BufferMgr::LogicUpdate() {
  UpdateAutoCollect();
  UpdateBoost();
  for (auto& [type, buff] : mBuffs) buff->LogicUpdate();
}

void BufferMgr::UpdateAutoCollect() {
  if (!mAutoCollectOpen) return;
  mAutoCollectTime += FrameDelta();
  if (mAutoCollectTime >= mRealMaxAutoCollectTime) {
    mAutoCollectTime = 0;
    mAutoCollectOpen = false;
    EventManager::Broadcast(LGEventAutoCollectOpen(false));
  }
  // The last pulse may fall in the closing frame.
  if (mAutoCountDown) mAutoCountDown->Tick();
}

void BufferMgr::UpdateBoost() {
  if (!mBoostOpen) return;
  boostTime += FrameDelta();
  if (boostTime >= mRealMaxBoostTime) {
    boostTime = 0;
    mBoostOpen = false;
    EventManager::Broadcast(LGEventSpeedBoostOpen(false));
  }
}

void BufferMgr::OpenAutoCollect() {
  // Flag and counter are set before the broadcast, so a listener that asks already sees the bonus
  // open with its full time.
  mAutoCollectOpen = true;
  mAutoCollectTime = 0;
  EventManager::Broadcast(LGEventAutoCollectOpen(true));
}

void BufferMgr::OpenBoost() {
  mBoostOpen = true;
  boostTime = 0;
  EventManager::Broadcast(LGEventSpeedBoostOpen(true));
}

// Replaces the maximum instead of adding to the previous one: calls with 5 and then 10 leave the
// tuned value plus 10.
void BufferMgr::ResetMaxAutoCollectTimeByAdd(float addSecs) {
  mRealMaxAutoCollectTime = static_cast<float>(DataMgr::Instance()->MaxAutoCollectSecs) + addSecs;
}

void BufferMgr::ResetMaxBoostTimeByAdd(float addSecs) {
  mRealMaxBoostTime = DataMgr::Instance()->MAX_BOOST_TIME + addSecs;
}

BuffInfo& BufferMgr::BuffOfType(BuffType type) {
  std::unique_ptr<BuffInfo>& slot = mBuffs[type];
  if (!slot) slot = std::make_unique<BuffInfo>(type, mProfitSubject);
  return *slot;
}

const BuffInfo* BufferMgr::FindBuff(BuffType type) const {
  const auto it = mBuffs.find(type);
  return it == mBuffs.end() ? nullptr : it->second.get();
}

float BufferMgr::QueryProfitMulti() const {
  float multi = 1.0F;
  for (const BuffType type : EnumMembers(BuffType{})) {
    // Factors multiply, so both buffs together give 1 * 2 * 5 = 10.
    if (ProfitOpenOfType(type)) multi *= BuffMultiplier(type);
  }
  return multi;
}

bool BufferMgr::ProfitOpenOfType(BuffType type) const {
  const BuffInfo* buff = FindBuff(type);
  return buff != nullptr && buff->IsEffect();
}

float BufferMgr::QueryProfitMultiTimeOfType(BuffType type) const {
  const BuffInfo* buff = FindBuff(type);
  if (buff == nullptr || !buff->IsEffect()) return 0;
  // The largest double does not fit a float.
  if (buff->IsForever()) return std::numeric_limits<float>::infinity();
  const double left = buff->LeftTimeOfDouble();
  // The clock is read again after IsEffect, so the end may have passed in between; the clamp keeps
  // the result from going negative.
  return left <= 0 ? 0.0F : static_cast<float>(left);
}

void BufferMgr::OpenProfitBuffOfType(BuffType type, int secs) {
  if (secs == -1) secs = DataMgr::Instance()->MaxProfitSecs;
  BuffOfType(type).OpenBuffer(secs);
}

void BufferMgr::OpenProfitBuffForeverOfType(BuffType type) { BuffOfType(type).OpenBufferForever(); }

float BufferMgr::mRealMaxProfitSecs() const { return static_cast<float>(DataMgr::Instance()->MaxProfitSecs); }

}  // namespace pinloop
