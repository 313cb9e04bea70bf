#pragma once
// The screen the player plays through, over the world for the whole run:
// the purchase buttons of the current world (layout, runner, merge, pin), the
// world buttons (previous, next, unlock), the income strip of the worlds
// around the current one, the timers of the running boosts, the parked
// flying-bonus offers, and the gallery and settings buttons. It reads the
// economy and the services and calls their operations; every price, limit
// and reward is theirs. Everything shown is recomputed every 0.5 s of game
// time and after the events it listens to.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/Events.h"
#include "framework/GameTypes.h"
#include "framework/Send.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/HudButtonSupport.h"
#include "ui/LabelMemo.h"

namespace engine {
class GameObject;
}

namespace pinloop {

class CountDown;
class FreeBtn;
namespace QvArt {
class MergeMainArtWin;
class TimeBtnArtView;
}  // namespace QvArt

class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  static constexpr float kRefreshSecs = 0.5F;
  // Render layer of the interface: the runner model on the add-runner offer
  // is drawn with the interface, not the world.
  static constexpr int kUILayer = 5;
  static constexpr int kIncomeSlots = 5;

  MainWindow();
  ~MainWindow() override;

  QvArt::MergeMainArtWin* mMergeMainArtWin = nullptr;
  std::unique_ptr<FreeBtn> mFreeIncome;
  std::unique_ptr<FreeBtn> mFreeLayout;
  std::unique_ptr<FreeBtn> mFreeRunner;
  std::unique_ptr<FreeBtn> mFreeMerge;
  std::unique_ptr<FreeBtn> mFreePin;
  // The runner level whose model the add-runner offer shows, and that model.
  int mMaxHeroLVOfAdBtn = 0;
  engine::Handle<engine::GameObject> mHeroModelOfAdBtn;
  std::unique_ptr<CountDown> mCountDown;

  void InitCtrl() override;
  void InitMsg() override;
  // Lets go of what InitMsg took, so a second opening does not double it.
  void ClearMsg() override;
  void OnPreOpen() override;
  // Once a frame while open: the 0.5 s refresh timer.
  void LogicUpdate() override;
  void DestroyUI() override;

  void FixedLogicUpdate();
  void RefreshTop();
  void RefreshSpeedBuff();
  void RefreshProfitBuff();
  void RefreshFlyBtns();
  void RefreshAddHeroByAD();
  void RefreshWorldBtn();
  void RefreshLayout();
  void RefreshRunner();
  void RefreshMerge();
  void RefreshAddPin();
  // Hidden at exactly 0 seconds left.
  static void SetLeftTime(QvArt::TimeBtnArtView* artView, float secs);

  void OnProfitBuffChange(const LGEventProfitOpen& e);
  void OnShowFlyBtn(const LGEventShowFlyBtn& e);
  void OnBtnPreClick();
  void OnBtnNextClick();
  void OnUnlockFac();
  void OnFactorChange(const MsgArgs& args);
  void OnLayout(bool isAD);
  void OnRunner(bool isAD);
  void OnMerge(bool isAD);
  void OnAddPin(bool isAD);
  void OnOpenBallsInfoWindow();

 private:
  void OnRVLoadSucceed(const LGRVLoadSucceed& e);
  void OnOpenSettings();
  void Listen(QvButton* button, void (MainWindow::*action)());
  void OpenFlyReward(FlyRewardType type);
  void Subscribe(FreeBtn* button, void (MainWindow::*action)(bool));

  std::vector<ClickLink> mClicks;
  std::vector<std::pair<FreeBtn*, int>> mBtnEvents;
  bool mSubscribed = false;
  // The model asset shown on the add-runner offer: worlds differ in their
  // runner models, so a change of world with an equal level changes it too.
  std::string mHeroModelPathOfAdBtn;
  std::array<LabelMemo, kIncomeSlots> mIncomeLabels;
};

}  // namespace pinloop
