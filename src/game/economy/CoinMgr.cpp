/*
 * Creates the shared balance and can move it to another key; Init must come before
 * ReplaceGlobalCoin, which dereferences the balance.
 */
#include "game/economy/CoinMgr.h"

namespace pinloop {

void CoinMgr::Init() {
  _mGlobalCoinBean = std::make_unique<CoinBean>("Global_Coin", 0);
  IsEnabled = true;
}

void CoinMgr::ReplaceGlobalCoin(std::unique_ptr<DoubleCfgKey> coinCfg) {
  _mGlobalCoinBean->ReplaceCoinKey(std::move(coinCfg));
}

}  // namespace pinloop
