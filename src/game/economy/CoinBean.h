#pragma once
// One coin balance with its lifetime total and its two change notifications:
// a fine one at every change and a coarse one at most every 0.2 s.

#include <memory>
#include <string>

#include "framework/Events.h"
#include "persist/CfgKeys.h"

namespace pinloop {

class CoinBean {
 public:
  static constexpr float CoinChangeBroastInterval = 0.2F;
  // The largest balance whose stored text (15 significant digits) reads back
  // as a finite number; the largest double itself would round up to infinity.
  static constexpr double kMaxCoin = 1.79769313486231e308;

  CoinBean(const std::string& coinKey, double defaultVal);

  std::unique_ptr<DoubleCfgKey> mKeyCoin;
  std::unique_ptr<DoubleCfgKey> mKeyTotalCoin;
  float mCoinChangePassTime = 0;
  bool mHasCoinChange = false;
  // Reused for every change: listeners read it during the broadcast only.
  LGCoinChange mLGCoinChange;
  LGCoinOptChange mLGCoinOptChange;

  double mCoin() const { return mKeyCoin->Val(); }
  double mTotalCoin() const { return mKeyTotalCoin->Val(); }

  // Positive earns, negative pays. Never refuses; a non-finite amount is
  // clamped so the balance stays a finite number.
  void AddCoin(double val);
  void LogicUpdate();

  // The balance moves to another key; the total stays where it is.
  void ReplaceCoinKey(std::unique_ptr<DoubleCfgKey> coinCfg);
};

}  // namespace pinloop
