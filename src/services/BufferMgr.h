#pragma once
// The timed bonuses: the speed boost and auto-collect, short and counted in
// frame time (lost on restart), and the profit buffs x2 and x5, which end at
// a wall-clock second kept in the store, so they run on while the game is
// closed and can be made permanent.

#include <cstdint>
#include <map>
#include <memory>

#include "framework/CountDown.h"
#include "framework/QvSingleton.h"
#include "framework/Subject.h"
#include "services/BuffType.h"

namespace pinloop {

class BoolCfgKey;
class LongCfgKey;

// One profit buff. Its expiry is checked once a second of frame time while it
// has an end time and is not permanent.
class BuffInfo {
 public:
  // `profitSubject` is notified whenever the buff opens or expires.
  BuffInfo(BuffType buffType, Subject& profitSubject);
  ~BuffInfo();
  BuffInfo(const BuffInfo&) = delete;
  BuffInfo& operator=(const BuffInfo&) = delete;

  void LogicUpdate();
  void OnProcessBuff();
  // Extends a running buff from its end; one that is not running starts now.
  void OpenBuffer(std::int64_t secs);
  void OpenBufferForever();

  bool IsForever() const;
  bool IsEffect() const;
  std::int64_t LeftTime() const;
  double LeftTimeOfDouble() const;
  std::int64_t EndTime() const;

  BuffType mBuffType;
  CountDown mCountDown;
  std::unique_ptr<LongCfgKey> mEndTime;  // whole seconds of Util::CurrentSeconds; 0 = not running
  std::unique_ptr<BoolCfgKey> mIsForever;

 private:
  void Announce(bool isOpen);
  Subject& mProfitSubject;
};

class BufferMgr : public LogicSingleton<BufferMgr> {
 public:
  static inline EnabledFlag IsEnabled;
  static constexpr float Boost_Mul = 2.0F;

  BufferMgr();
  ~BufferMgr() override;

  void Init() override;
  void Clear() {}
  void LogicUpdate();

  // Opening again while running restarts the full duration.
  void OpenAutoCollect();
  void OpenBoost();
  bool AutoCollectOpen() const { return mAutoCollectOpen; }
  bool BoostOpen() const { return mBoostOpen; }
  // Seconds left.
  float GetAutoCollectTime() const { return mRealMaxAutoCollectTime - mAutoCollectTime; }
  float GetBoostTime() const { return mRealMaxBoostTime - boostTime; }
  float GetBoostSpeedMul() const { return mBoostOpen ? Boost_Mul : 1.0F; }
  void ResetMaxAutoCollectTimeByAdd(float addSecs);
  void ResetMaxBoostTimeByAdd(float addSecs);

  BuffInfo& BuffOfType(BuffType type);
  // 1, 2, 5 or 10.
  float QueryProfitMulti() const;
  bool ProfitOpenOfType(BuffType type) const;
  // Seconds left; 0 when not in effect, infinity when permanent.
  float QueryProfitMultiTimeOfType(BuffType type) const;
  // secs -1: the default duration.
  void OpenProfitBuffOfType(BuffType type, int secs);
  void OpenProfitBuffForeverOfType(BuffType type);
  float mRealMaxProfitSecs() const;

  // The x2 buff.
  bool ProfitOpen() const { return ProfitOpenOfType(BuffType::Profit_2); }
  float QueryProfitMultiTime() const { return QueryProfitMultiTimeOfType(BuffType::Profit_2); }
  void OpenProfitBuff(int secs) { OpenProfitBuffOfType(BuffType::Profit_2, secs); }
  void OpenProfitBuffForever() { OpenProfitBuffForeverOfType(BuffType::Profit_2); }

  std::unique_ptr<CountDown> mAutoCountDown;
  std::map<BuffType, std::unique_ptr<BuffInfo>> mBuffs;
  float mAutoCollectTime = 0;
  float mRealMaxAutoCollectTime = 0;
  float mRealMaxBoostTime = 0;
  float boostTime = 0;
  Subject mProfitSubject;

 private:
  void UpdateAutoCollect();
  void UpdateBoost();
  const BuffInfo* FindBuff(BuffType type) const;

  bool mAutoCollectOpen = false;
  bool mBoostOpen = false;
};

}  // namespace pinloop
