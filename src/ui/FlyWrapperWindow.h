#pragma once
// The overlay the flying bonus crosses the screen on. It stays open for the
// whole run; its object is active only while the plane is on screen. The
// plane flies in, hovers between a few points (a 4 s flight, then 3 s of
// rest, side to side), and leaves 30 s after it came; a tap opens the reward
// window for the reward it carries.
//
// Plane positions are offsets in screen units from the centre of the
// overlay: one unit is a tenth of the reference screen height.

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/RoutineHost.h"
#include "engine/Tween.h"
#include "engine/ui/Event.h"
#include "framework/Events.h"
#include "framework/GameTypes.h"
#include "ui/BaseWindowWrapper.h"

namespace engine {
class GameObject;
}

namespace pinloop {

namespace QvArt {
class FlyWrapperArtWin;
}

class FlyWrapperWindow : public BaseWindowWrapper<FlyWrapperWindow> {
 public:
  static constexpr float ANIM_TIME = 4.0F;
  static constexpr float WAIT_TIME = 3.0F;
  static constexpr float REWARD_DISAPPEAR_TIME = 30.0F;
  // Seconds of the flight in and of the flight out.
  static constexpr float kEnterLeaveTime = 2.0F;
  static constexpr int kPathPoints = 5;
  // Reference units (of the 750 x 1334 layout) per offset unit.
  static constexpr float kUnitsPerOffset = 1334.0F / 10.0F;

  QvArt::FlyWrapperArtWin* mFlyWrapperArtWin = nullptr;
  int dir = 1;
  engine::Vector3 spawnPos{4, 0, 0};
  engine::Vector3 repePos{2, 3, 0};
  std::vector<engine::Vector3> posList{{2, 3, 0}, {0, 0, 0}, {2, -3, 0}};
  engine::Tween moveTW;
  engine::Tween repeTW;
  bool isRecycle = false;
  engine::RoutineHandle coDelay;
  double startTime = 0;
  FlyRewardType curRewardType = FlyRewardType::Coin;
  std::vector<engine::Handle<engine::GameObject>> rewardModelList;

  void InitCtrl() override;
  void OnOpen() override;
  void OnClose() override;
  void LogicUpdate() override;

  void Show();
  void Hide();
  void OnClickReward();
  // The plane's offset now.
  engine::Vector3 PlaneOffset() const;
  // The 5-point path from offset s to offset e, as the overlay's local points.
  std::vector<engine::Vector3> BuildPath(engine::Vector3 s, engine::Vector3 e) const;

 private:
  void OnShowFlyReward(const LGEventShowFlyReward&);
  void Reset();
  void RandomPos();
  void StartLeg();
  void StopPlane();
  void Leave();
  engine::Routine NextLegAfterRest();
  engine::Vector3 ToLocal(engine::Vector3 offset) const { return offset * kUnitsPerOffset; }

  engine::ui::Event<>::Id mRewardListener = 0;
  bool mListening = false;
};

}  // namespace pinloop
