#pragma once
// The flying bonus's offer: what one reward type gives, and the button that
// pays it after a rewarded advert. Closing without watching parks the offer
// on the main screen for a while; claiming it uses the offer up.

#include <cstdint>

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "framework/GameTypes.h"
#include "ui/BaseWindowWrapper.h"

namespace engine {
class GameObject;
}

namespace pinloop {

namespace QvArt {
class FlyRewardArtWin;
}

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
 public:
  static constexpr int kFlyCoins = 20;
  // Seconds of the panel's and the runner model's pop-in.
  static constexpr float kPopTime = 0.3F;

  QvArt::FlyRewardArtWin* mFlyRewardArtWin = nullptr;
  FlyRewardType curRewardType = FlyRewardType::Coin;
  // Coins of a Coin reward, drawn when the window opens.
  double reward = 0;
  // The runner model of an AddHero reward, from the object pool.
  engine::Handle<engine::GameObject> mHeroModelOfAdBtn;

  void OpenWindow(FlyRewardType type);
  // Through the window's Instance; nothing when it has no template.
  static void Open(FlyRewardType type);
  static CommonAdType AdKindOf(FlyRewardType type);

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnAdClick();
  void OnClickClose();

 private:
  void Fill();
  void ShowHeroModel();
  static void PayReward(FlyRewardType type, double coins, engine::Vector3 from);

  // Counts the openings, so a late advert reward closes only the opening
  // that asked for it.
  std::uint64_t mOpening = 0;
  engine::ui::Event<>::Id mCloseListener = 0;
  engine::ui::Event<>::Id mSubmitListener = 0;
};

}  // namespace pinloop
