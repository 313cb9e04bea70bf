#pragma once
// The main-screen button that keeps a declined flying-bonus offer open for a
// while.

#include <string>

#include "framework/GameTypes.h"

namespace pinloop {

class FlyBtnLogic {
 public:
  explicit FlyBtnLogic(FlyRewardType type) : mFlyRewardType(type) {}

  void OpenFlyBtn();
  void CloseFlyBtn();
  // Every frame while shown.
  void UpdateFlyBtn();

  float mFlyBtnLeftTime() const;
  std::string mLeftTimeStr() const;

  bool IsShowFlyBtn = false;
  FlyRewardType mFlyRewardType;
  float mFlyBtnPassTime = 0;
};

}  // namespace pinloop
