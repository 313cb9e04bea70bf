#pragma once
// The coin bar: the coin and diamond balances, and the coins that fly to
// them. Opened at start-up and never closed.

#include <string>

#include "engine/Math.h"
#include "framework/Events.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

namespace QvArt {
class CoinArtWin;
}

class CoinWindow : public BaseWindowWrapper<CoinWindow> {
 public:
  // The coin sprite model.
  static constexpr const char* kFlyPath = "Particle";
  static constexpr const char* kFlyModel = "FxFly";

  QvArt::CoinArtWin* mCoinArtWin = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Refresh();

  void OnCoinFly(const LGCoinFly& e);
  void ShowFlyEffect(engine::Vector3 start, engine::Vector3 target, float radius, int count, const std::string& sprite);

 private:
  void OnCoinOptChange(const LGCoinOptChange& /*e*/) { Refresh(); }
  void OnDiamondChange(const LGDiamondChange& /*e*/) { Refresh(); }
};

}  // namespace pinloop
