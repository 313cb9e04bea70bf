/*
 * Works out what was earned while the game was away and pays it by one of two ways. OpenWindow
 * fixes the offer in reward, which the advert and diamond handlers multiply; both payments end in
 * Pay, which adds the coins and broadcasts the flying-coin effect. Closing pays nothing here. The
 * advert path carries its own copy of the amount and of the opening number, because its callback
 * may run much later.
 */
#include "ui/OfflineWindow.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "refdata/Util.h"
#include "ui/MsgTipWindow.h"
#include "ui/OfflineArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {

void OfflineWindow::Open(long long offlineTime) {
  if (OfflineWindow* window = Instance()) window->OpenWindow(offlineTime);
}

void OfflineWindow::InitCtrl() {
  mOfflineArtWin = gameObject()->GetComponent<QvArt::OfflineArtWin>();
  // The button's visibility is set when InitCtrl runs, so a later change of mEnableDiamond shows
  // only if it runs again.
  if (mOfflineArtWin != nullptr && mOfflineArtWin->btnDiamond != nullptr) {
    mOfflineArtWin->btnDiamond->gameObject()->SetActive(DataMgr::Instance()->mEnableDiamond);
  }
}

void OfflineWindow::OpenWindow(long long offlineTime) {
  CallInit();
  // An income of 5 per second over 120 seconds offers 600; a negative time gives a negative offer.
  // The negated test below also turns away a NaN. That early return leaves reward and mOpening as
  // they were, so a pending advert callback still matches its opening.
  const double offer = FactoryMgr::IncomeBasePerSec() * static_cast<double>(offlineTime);
  // Nothing to offer (no income, no time, a clock moved back): no window.
  if (!(offer > 0)) return;
  reward = offer;
  ++mOpening;
  if (mOfflineArtWin != nullptr) {
    if (mOfflineArtWin->txtCount != nullptr) mOfflineArtWin->txtCount->text = Util::ShortStr(reward);
    if (mOfflineArtWin->txtCost != nullptr) mOfflineArtWin->txtCost->text = std::to_string(mOfflineArtWin->diamondCost);
  }
  BaseWindowWrapper::OpenWindow();
}

void OfflineWindow::InitMsg() {
  if (mOfflineArtWin == nullptr) return;
  const QvArt::OfflineArtWin& art = *mOfflineArtWin;
  if (art.btnClose != nullptr) mCloseListener = art.btnClose->onClick().AddListener([this] { OnClickClose(); });
  if (art.btnAD != nullptr) mADListener = art.btnAD->onClick().AddListener([this] { OnClickAD(); });
  if (art.btnDiamond != nullptr) mDiamondListener = art.btnDiamond->onClick().AddListener([this] { OnClickDiamond(); });
}

void OfflineWindow::ClearMsg() {
  if (mOfflineArtWin == nullptr) return;
  const QvArt::OfflineArtWin& art = *mOfflineArtWin;
  if (art.btnClose != nullptr) art.btnClose->onClick().RemoveListener(mCloseListener);
  if (art.btnAD != nullptr) art.btnAD->onClick().RemoveListener(mADListener);
  if (art.btnDiamond != nullptr) art.btnDiamond->onClick().RemoveListener(mDiamondListener);
  mCloseListener = mADListener = mDiamondListener = 0;
}

void OfflineWindow::OnClickClose() {
  CloseWindow();
  DataMgr::Instance()->ShowIntertitialAd();
}

void OfflineWindow::OnClickAD() {
  // The reward may come after this window closed or was opened again for
  // another absence: it pays what was on offer when it was asked for and
  // closes only that opening.
  const double amount = reward * kAdMulti;
  const engine::Vector3 from = transform().position();
  const engine::Handle<OfflineWindow> self(this);
  const std::uint64_t opening = mOpening;
  // The callback captures values and a handle, not this, so Pay works even when the window is
  // gone. If opening 3 asked and opening 4 is now showing, the coins are paid but the window stays
  // up.
  DataMgr::Instance()->ShowRewardAD(CommonAdType::CommonAD_Offline, [amount, from, self, opening] {
    Pay(amount, from);
    OfflineWindow* window = self.Get();
    if (window != nullptr && window->hasOpen && window->mOpening == opening) window->CloseWindow();
  });
}

void OfflineWindow::OnClickDiamond() {
  const int cost = mOfflineArtWin != nullptr ? mOfflineArtWin->diamondCost : 0;
  DataMgr* data = DataMgr::Instance();
  // A balance equal to the cost is enough: with a cost of 50, 50 diamonds pass and 49 get the tip,
  // and the window stays open for another choice.
  if (data->mDiamond() < cost) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
    return;
  }
  // The diamonds are taken before the coins are paid. With 600 on offer, Collect then pays 1800.
  data->AddDiamond(-cost);
  Collect(kDiamondMulti);
  CloseWindow();
}

void OfflineWindow::Collect(double mul) { Pay(reward * mul, transform().position()); }

// Static and given the start position, so that a late advert reward needs no window to pay.
void OfflineWindow::Pay(double amount, engine::Vector3 from) {
  CoinMgr::Instance()->AddCoin(amount);
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, from, kFlyCoins));
}

}  // namespace pinloop
