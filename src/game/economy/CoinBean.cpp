#include "game/economy/CoinBean.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"

namespace pinloop {

namespace {

double ClampCoin(double value) { return std::clamp(value, -CoinBean::kMaxCoin, CoinBean::kMaxCoin); }

// A stored value that is not a usable amount (a damaged store) is mended at once.
void MendLoaded(DoubleCfgKey& key) {
  const double value = key.Val();
  if (std::isnan(value)) {
    engine::Log::Warning(engine::Format("CoinBean key {0} holds no number, reset to 0", key.Key()));
    key.Val(0.0);
  } else if (value != ClampCoin(value)) {
    engine::Log::Warning(engine::Format("CoinBean key {0} holds {1}, clamped", key.Key(), value));
    key.Val(ClampCoin(value));
  }
}

}  // namespace

CoinBean::CoinBean(const std::string& coinKey, double defaultVal)
    : mKeyCoin(std::make_unique<DoubleCfgKey>(coinKey, defaultVal)),
      mKeyTotalCoin(std::make_unique<DoubleCfgKey>(coinKey + "_Total", defaultVal)) {
  MendLoaded(*mKeyCoin);
  MendLoaded(*mKeyTotalCoin);
}

void CoinBean::AddCoin(double val) {
  // An overflowing price or reward must not turn the balance into infinity or
  // NaN: it would be stored, read back and poison every later comparison.
  if (std::isnan(val)) {
    engine::Log::Warning("AddCoin amount is not a number, added as 0");
    val = 0;
  } else if (std::isinf(val)) {
    engine::Log::Warning(engine::Format("AddCoin amount {0} clamped", val));
    val = ClampCoin(val);
  }
  const double old = mCoin();
  double newVal = old + val;
  if (newVal != ClampCoin(newVal)) {
    engine::Log::Warning(engine::Format("AddCoin balance {0} clamped", newVal));
    newVal = ClampCoin(newVal);
  }
  mKeyCoin->Val(newVal);
  if (val > 0) mKeyTotalCoin->Val(std::min(mTotalCoin() + val, kMaxCoin));
  mHasCoinChange = true;
  mLGCoinChange.mNewVal = newVal;
  mLGCoinChange.mOldVal = old;
  mLGCoinChange.mChangeVal = val;
  EventManager::Broadcast(mLGCoinChange);
}

void CoinBean::LogicUpdate() {
  mCoinChangePassTime += static_cast<float>(engine::Time::deltaTime());
  if (mCoinChangePassTime > CoinChangeBroastInterval) {
    if (mHasCoinChange) EventManager::Broadcast(mLGCoinOptChange);
    mCoinChangePassTime = 0;
    mHasCoinChange = false;
  }
}

void CoinBean::ReplaceCoinKey(std::unique_ptr<DoubleCfgKey> coinCfg) {
  if (coinCfg == nullptr) return;
  mKeyCoin = std::move(coinCfg);
  MendLoaded(*mKeyCoin);
}

}  // namespace pinloop
