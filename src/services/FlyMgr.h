#pragma once
// Times the flights of the flying bonus and keeps one button logic per
// reward type for the offers the player declined.

#include <functional>
#include <optional>
#include <vector>

#include "framework/GameTypes.h"
#include "framework/QvSingleton.h"
#include "services/FlyBtnLogic.h"

namespace pinloop {

class FlyMgr : public LogicSingleton<FlyMgr> {
 public:
  static inline EnabledFlag IsEnabled;
  using FuncCheckAddHero = std::function<bool()>;

  FlyMgr();
  ~FlyMgr() override;

  void Init() override;
  void LogicUpdate();
  void Clear() {}

  void UpdateFlyTime();
  void OpenFly();
  bool IsFlyTypeEnable(FlyRewardType type) const;
  void OpenFlyBtn(FlyRewardType type);
  void CloseFlyBtn(FlyRewardType type);
  FlyBtnLogic* GetFlyBtnLogic(FlyRewardType type);
  void DebugFlyAddHero();
  void DebugFlyCoin();

  // The types a flight may carry now: the tuned list without the types that
  // are not enabled and the bonuses that are already running.
  std::vector<FlyRewardType> FlyRewardCandidates() const;
  // One of the candidates, uniformly at random; none when there is none
  // (then no plane should be shown).
  std::optional<FlyRewardType> ChooseFlyReward() const;

  FuncCheckAddHero mFuncCheckAddHero;
  // One per reward type, in value order.
  std::vector<FlyBtnLogic> mFlyBtnLogics;
  bool IsShowFly = false;
  float curShowFlyTime = 0;
};

}  // namespace pinloop
