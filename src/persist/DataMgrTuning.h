/*
 * Holds plain defaults that DataMgr inherits, so its methods read them as their own members: the
 * character widths in GetSpace, the touch values in UpdateTouchSpeed and the texts of the advert
 * messages.
 */
#pragma once
// The data manager's tuning values, read by several services; the defaults
// are the designer's and may be overridden on the scene object.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/GameTypes.h"
#include "persist/HitStrings.h"

namespace pinloop {

struct DataMgrTuning {
  HitStrings Strings;
  std::string Sprite_Coin;
  std::string Sprite_Diamond;
  std::string Sprite_Silver;
  int MaxShowFlyTime = 60;
  int MaxAdBtnSecs = 15;
  std::vector<FlyRewardType> FlyRewardTypes{FlyRewardType::AddHero, FlyRewardType::Boost, FlyRewardType::Coin,
                                            FlyRewardType::Profit};
  float FlyCashRewardMinSeconds = 60;
  float FlyCashRewardMaxSeconds = 90;
  float GoldCashRewardMinSeconds = 30;
  float GoldCashRewardMaxSeconds = 90;
  int TriggerAdAfterSecs = 120;
  int TriggerAdAfterClickCount = 20;
  std::int64_t OfflineRewardMinSeconds = 60;
  std::int64_t OfflineRewardMaxSeconds = 300;
  float OfflineRewardDefaultMulti = 0.1F;
  int MaxAutoCollectSecs = 60;
  float IntervalOfAutoCollectSecs = 0.5F;
  int MaxProfitSecs = 60;
  float MAX_BOOST_TIME = 60;
  bool mIsShowFlyTxt = true;
  bool mUse3DFlyTxt = false;
  // GetSpace looks here first, then in mFullStr; a character in neither gets mDoubleWidth.
  std::vector<char> mHalfStr{'.', 'i'};
  float mHalfWidth = 1.0F;
  std::vector<char> mFullStr{'1'};
  float mFullWidth = 2.75F;
  std::vector<char> mDoubleStr{'m'};
  float mDoubleWidth = 3.0F;
  bool mShowDecimal = false;
  engine::Vector3 FlyEarnTxtOffset{0, 0.8F, 0};
  float FlyEarnTxtRandom = 0.2F;
  float FlyTxtBaseScale = 0.1F;
  float FlyTxtMultiByLevel = 0.01F;
  bool mEnableDiamond = false;
  // When false, UpdateTouchSpeed still changes the speed but does not call the scene scaling
  // output.
  bool mEnableScaleScene = true;
  // std::clamp needs ordered bounds, so keep this at 1 or more and Touch_MinAcc no greater than
  // Touch_MaxAcc.
  float Touch_MaxSpeed = 2.0F;
  float Touch_MinAcc = -5.0F;
  float Touch_MaxAcc = 5.0F;
};

}  // namespace pinloop
