#pragma once
// Offers the earnings of the time the game was away: twice over for a
// rewarded advert, three times over for diamonds, or nothing more on close
// (with an interstitial chance).

#include <cstdint>

#include "engine/ui/Event.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

namespace QvArt {
class OfflineArtWin;
}

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
 public:
  static constexpr int kFlyCoins = 20;
  static constexpr double kAdMulti = 2;
  static constexpr double kDiamondMulti = 3;

  QvArt::OfflineArtWin* mOfflineArtWin = nullptr;
  // The coins on offer.
  double reward = 0;

  // Seconds away; opens only when they are worth something.
  void OpenWindow(long long offlineTime);
  // Through the window's Instance; nothing when it has no template.
  static void Open(long long offlineTime);

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnClickClose();
  void OnClickAD();
  void OnClickDiamond();
  void Collect(double mul);

 private:
  // Pays `amount` coins with their flying-coin effect from `from`.
  static void Pay(double amount, engine::Vector3 from);

  // Counts the openings, so a late advert reward closes only the opening
  // that asked for it.
  std::uint64_t mOpening = 0;
  engine::ui::Event<>::Id mCloseListener = 0;
  engine::ui::Event<>::Id mADListener = 0;
  engine::ui::Event<>::Id mDiamondListener = 0;
};

}  // namespace pinloop
