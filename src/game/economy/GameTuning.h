#pragma once
// The game's tuning values, as a designer sets them on the launcher. The
// defaults here are the shipped balance; the launcher owns one copy and hands
// it to the economy.

#include <vector>

#include "game/economy/HeroLevelRelateType.h"

namespace pinloop {

struct GameTuning {
  // Unlock price by world number; later worlds take the last entry.
  std::vector<double> mFacUnlockCost{0, 350000, 10000000, 100000000, 1000000000};
  // Layout level a world gets when it is unlocked.
  int mDefaultSizeLevel = 1;
  HeroMaxLevelRelateType mHeroMaxLevelRelateType = HeroMaxLevelRelateType::ChangeBySize;
  HeroSummonLevelRelateType mHeroSummonLevelRelateType = HeroSummonLevelRelateType::Fixed2One;
  // Offset below the highest runner level for the ChangeByHeroMax summon rule.
  int mHeroSummonLevelRelateVal = 3;
  // Pin prices by pins already bought, one list per world; worlds from 5 on use W5.
  std::vector<float> mAddPinCostW1{20,     40,     472.5F, 2830,   5260,   7970,   63510,  127070, 231720,
                                   393680, 632480, 971190, 971190, 971190, 971190, 971190, 971190, 971190};
  std::vector<float> mAddPinCostW2{10000,   50200,   54530,   78060,   152400,  329510,  684910,  1320000, 2370000,
                                   3990000, 6370000, 9760000, 9760000, 9760000, 9760000, 9760000, 9760000, 9760000};
  std::vector<float> mAddPinCostW3{100000,  100200,  104530,  128060,  202400,  379510,  734910,  1370000, 2420000,
                                   4040000, 6420000, 9810000, 9810000, 9810000, 9810000, 9810000, 9810000, 9810000};
  std::vector<float> mAddPinCostW4{1000000,  1010000,  1020000,  1140000,  1510000,  2400000,
                                   4170000,  7350000,  12590000, 20680000, 32620000, 49560000,
                                   49560000, 49560000, 49560000, 49560000, 49560000, 49560000};
  std::vector<float> mAddPinCostW5{2000000,  2020000,  3020000,  3140000,  4510000,  5400000,
                                   8170000,  10350000, 16590000, 30680000, 42620000, 69560000,
                                   69560000, 69560000, 69560000, 69560000, 69560000, 69560000};
  // Seconds of income within which the automatic player saves for a layout / income upgrade.
  float mStopAutoHeroCondition = 180;
  float mStopAutoIncomeCondition = 90;
  bool mIsScaleCameraBySizeUp = true;
  // Selects the older set of world key names and keeps the balance under "Coin".
  bool mUseOldMode = true;
  bool mSettingsOpen = false;
};

}  // namespace pinloop
