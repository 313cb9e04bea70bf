#pragma once
// The one coin balance every world earns into and pays from.

#include <memory>

#include "framework/QvSingleton.h"
#include "game/economy/CoinBean.h"

namespace pinloop {

class CoinMgr : public LogicSingleton<CoinMgr> {
 public:
  static inline EnabledFlag IsEnabled;

  void Init() override;

  CoinBean& mGlobalCoinBean() { return *_mGlobalCoinBean; }
  void mGlobalCoinBean(std::unique_ptr<CoinBean> bean) { _mGlobalCoinBean = std::move(bean); }
  CoinBean& mCoinBean() { return *_mGlobalCoinBean; }
  double mCoin() const { return _mGlobalCoinBean->mCoin(); }

  // The balance moves to coinCfg (the bootstrap moves it to "Coin"); the total key stays.
  void ReplaceGlobalCoin(std::unique_ptr<DoubleCfgKey> coinCfg);
  void AddCoin(double val) { mCoinBean().AddCoin(val); }
  void LogicUpdate() { mCoinBean().LogicUpdate(); }

 private:
  std::unique_ptr<CoinBean> _mGlobalCoinBean;
};

}  // namespace pinloop
