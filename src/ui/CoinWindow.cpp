/*
 * Shows the two balances and sends pooled coin sprites flying to the matching icon. InitCtrl finds
 * the widget component that the other methods read, and InitMsg and ClearMsg add and remove the
 * same three listeners. Balance events lead to Refresh, while a fly event goes through OnCoinFly
 * to ShowFlyEffect. The flight is only a picture: no balance changes here.
 */
#include "ui/CoinWindow.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "game/economy/CoinMgr.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "ui/CoinArtWin.h"
#include "ui/FxCoinProxy.h"
#include "ui/ObjectPool.h"
#include "ui/UIRootTwoD.h"

namespace pinloop {

void CoinWindow::InitCtrl() { mCoinArtWin = gameObject()->GetComponent<QvArt::CoinArtWin>(); }

// The diamond group's visibility is set here and not in Refresh, so a later change of
// mEnableDiamond does not show through balance events.
void CoinWindow::OnPreOpen() {
  if (mCoinArtWin != nullptr && mCoinArtWin->mGoDiamond != nullptr) {
    mCoinArtWin->mGoDiamond->SetActive(DataMgr::Instance()->mEnableDiamond);
  }
  Refresh();
}

void CoinWindow::Refresh() {
  if (mCoinArtWin == nullptr) return;
  DataMgr* data = DataMgr::Instance();
  // Without a CoinMgr the coin text keeps its last value; the diamonds come from DataMgr and are
  // still updated.
  if (mCoinArtWin->mTxtCoin != nullptr && CoinMgr::HasInstance()) {
    mCoinArtWin->mTxtCoin->text = Util::ShortStr(CoinMgr::Instance()->mCoin(), data->mShowDecimal, true);
  }
  if (mCoinArtWin->mTxtDiamond != nullptr) {
    mCoinArtWin->mTxtDiamond->text = Util::ShortStr(data->mDiamond(), data->mShowDecimal, true);
  }
}

void CoinWindow::InitMsg() {
  EventManager::AddListener<&CoinWindow::OnCoinFly>(this);
  EventManager::AddListener<&CoinWindow::OnCoinOptChange>(this);
  EventManager::AddListener<&CoinWindow::OnDiamondChange>(this);
}

void CoinWindow::ClearMsg() {
  EventManager::RemoveListener<&CoinWindow::OnCoinFly>(this);
  EventManager::RemoveListener<&CoinWindow::OnCoinOptChange>(this);
  EventManager::RemoveListener<&CoinWindow::OnDiamondChange>(this);
}

void CoinWindow::OnCoinFly(const LGCoinFly& e) {
  if (mCoinArtWin == nullptr) return;
  DataMgr* data = DataMgr::Instance();
  // Any currency other than Cash takes the diamond icon as its target and the diamond sprite.
  const bool cash = e.mCurrencyType == CurrencyType::Cash;
  engine::ui::Image* icon = cash ? mCoinArtWin->mImgCoin : mCoinArtWin->mImgDiamond;
  if (icon == nullptr) return;
  ShowFlyEffect(e.mStart, icon->transform().position(), e.mRadius, e.mCount,
                cash ? data->Sprite_Coin : data->Sprite_Diamond);
}

void CoinWindow::ShowFlyEffect(engine::Vector3 start, engine::Vector3 target, float radius, int count,
                               const std::string& sprite) {
  UIRootTwoD* root = UIRootTwoD::Instance();
  // The layer stays null when the root or its system canvas is missing; the coins are then still
  // spawned, with a null parent.
  engine::GameObject* layer =
      root != nullptr && root->systemCanvas != nullptr ? root->systemCanvas->gameObject() : nullptr;
  ObjectPool& pool = ObjectPool::Instance();
  // A count of zero or less spawns nothing. If the pool gives no object the whole loop ends, and
  // coins already spawned keep flying.
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = pool.Get(kFlyPath, kFlyModel, nullptr, false);
    if (coin == nullptr) return;
    auto* proxy = coin->GetComponent<FxCoinProxy>();
    // The registered model carries no proxy, so one is added when the lookup finds none; a reused
    // coin that still has its proxy does not get a second.
    if (proxy == nullptr) proxy = coin->AddComponent<FxCoinProxy>();
    coin->SetParent(layer, true);
    proxy->SetData(sprite);
    // In the counter's plane, whatever depth the start had.
    proxy->Spawn({start.x, start.y, target.z}, target, radius, 1);
  }
}

}  // namespace pinloop
