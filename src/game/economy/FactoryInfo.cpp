// FactoryInfo: construction, keys and the track upgrades (layout, pins, income).

#include "game/economy/FactoryInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "persist/DataMgr.h"

namespace pinloop {

namespace {

// Key names of world N: the older set and the newer one.
struct KeyNames {
  const char* oldMode;
  const char* newMode;
};
constexpr KeyNames kUnlocked{"Fac_Unlocked_{0}", "Fac_{0}_Unlocked"};
constexpr KeyNames kHeroIDs{"Fac_Hero_Pos_{0}", "Fac_{0}_HeroIDs"};
constexpr KeyNames kIncome{"Fac_Income_{0}", "Fac_{0}_Income"};
constexpr KeyNames kSummon{"Fac_Summon_Times_{0}", "Fac_{0}_Summon"};
constexpr KeyNames kMerge{"Fac_Merge_Times_{0}", "Fac_{0}_Merge"};
constexpr KeyNames kLayout{"Fac_Layout_Level_{0}", "Fac_{0}_Layout"};
constexpr KeyNames kPinNum{"Fac_Pin_Num_{0}", "Fac_{0}_Pin_Num"};

// The template's {0} becomes the world number, so world 2's income key is "Fac_Income_2" in the
// old mode and "Fac_2_Income" in the new one. Progress stored under one set is not found through
// the other.
std::string KeyName(const KeyNames& names, bool useOldMode, int facID) {
  return engine::Format(useOldMode ? names.oldMode : names.newMode, facID);
}

// Price of the next layout level by world (rows 1..4, then every later world)
// and current level (1..3, then every other level).
constexpr std::array<std::array<double, 4>, 5> kUpLayoutCost{{
    {20000, 40000, 340000, 1640000},
    {500000, 550000, 1300000, 4550000},
    {1000000, 1050000, 1800000, 5050000},
    {2000000, 2050000, 2800000, 6050000},
    {4000000, 4100000, 5060000, 1200000},
}};

// The balance, or 0 without a coin manager (every paid check then fails).
double FactoryCoins() { return CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoin() : 0.0; }
// Does not check the balance itself: callers run the matching Can... query first.
void FactoryPay(double cost) {
  if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(-cost);
}

}  // namespace

FactoryInfo::FactoryInfo(const RefFactory& refFactory, GameTuning tuning)
    : mRefFactory(refFactory), mTuning(std::move(tuning)) {
  const int n = RefFactoryID();
  const bool old = mTuning.mUseOldMode;
  mKeyUnlocked = std::make_unique<BoolCfgKey>(KeyName(kUnlocked, old, n), false);
  mKeyHeroIDs = std::make_unique<IntListCfgKey>(KeyName(kHeroIDs, old, n), std::vector<std::int32_t>{});
  // Each stored id becomes one runner, and both vectors grow together, so index i means the same
  // runner in mHeros and mHeroIDsInOrder. HeroOfID relies on that.
  for (const int id : mKeyHeroIDs->Val()) {
    mHeros.push_back(std::make_unique<HeroInfo>(*this, id));
    mHeroIDsInOrder.push_back(id);
  }
  mKeyIncomeLV = std::make_unique<IntCfgKey>(KeyName(kIncome, old, n), 1);
  // A second pass over the runners, because the income key they observe did not exist while they
  // were being built.
  for (const auto& hero : mHeros) hero->ObserveIncomeLevel();
  mKeySummonLV = std::make_unique<IntCfgKey>(KeyName(kSummon, old, n), 0);
  mKeyMergeTimes = std::make_unique<IntCfgKey>(KeyName(kMerge, old, n), 0);
  mKeyLayoutLevel = std::make_unique<IntCfgKey>(KeyName(kLayout, old, n), 1);
  mKeyLayoutPinNum = std::make_unique<IntCfgKey>(KeyName(kPinNum, old, n), 0);
  // Must follow the creation of the layout key, whose level selects the row. ResetSummonLV
  // likewise needs the runners and the summon count in place.
  ResetLayout();
  ResetSummonLV();
}

// Members die in reverse order of declaration, so without this body mKeyIncomeLV would be
// destroyed before mHeros.
FactoryInfo::~FactoryInfo() {
  // Runners first: their cached prices listen to the income key.
  mHeros.clear();
  mHeroIDsInOrder.clear();
}

int FactoryInfo::MaxLayoutLevel() { return RefLayout::MaxRefLayoutLevel(); }

float FactoryInfo::mSpeedMul() const {
  return (mIsTouchAcc ? 2.0F : 1.0F) * (EconomyHooks::BoostOpen() ? 2.0F : 1.0F);
}

// Level 1 turns at -100 and level 5 at -80; with both speed-ups level 1 reaches -400. Higher
// levels turn more slowly.
float FactoryInfo::mLayoutSpeed() const {
  return -mSpeedMul() * (105.0F - 5.0F * static_cast<float>(mLayoutLevel()));
}

// Level 1 gives 3.6 and level 5 gives 4.4. The speed-ups are left out here because IncomePerSec
// multiplies by mSpeedMul itself.
float FactoryInfo::LapTime() const { return 3.6F + 0.2F * (static_cast<float>(mLayoutLevel()) - 1.0F); }

// Levels 5 and 6 share a step, and a level outside 1..6 takes the last value.
float FactoryInfo::mAniSpeedMul() const {
  switch (mLayoutLevel()) {
    case 1:
      return 1.0F;
    case 2:
      return 1.1F;
    case 3:
      return 1.2F;
    case 4:
      return 1.4F;
    case 5:
    case 6:
      return 1.5F;
    default:
      return 1.6F;
  }
}

// Income level 1 gives 1.0 and level 11 gives 2.0: a tenth is added per level, without
// compounding.
double FactoryInfo::IncomeMul() const { return 1.0 + 0.1 * (static_cast<double>(mKeyIncomeLV->Val()) - 1.0); }

// Must run after every change of the layout level. While mRefLayout is empty, the pin and runner
// caps are 0, so adding pins and summoning are refused.
void FactoryInfo::ResetLayout() {
  mRefLayout = RefLayout::GetByKeys(RefFactoryID(), mLayoutLevel());
  EventManager::Broadcast(LGEventReloadLayout(RefFactoryID()));
}

double FactoryInfo::UpLayoutCost() const {
  const int n = RefFactoryID();
  // World 3 at level 2 reads row 2, column 1, which is 1050000. World numbers and levels outside
  // the table fall to its last row or column, so the index stays in range.
  const std::size_t row = n >= 1 && n <= 4 ? static_cast<std::size_t>(n - 1) : 4;
  const int level = mLayoutLevel();
  const std::size_t column = level >= 1 && level <= 3 ? static_cast<std::size_t>(level - 1) : 3;
  return kUpLayoutCost[row][column];
}

// Holds every condition except the price; CanUpLayout adds the coins. The order of the tests
// decides which reason is reported when several apply.
CheckResult FactoryInfo::CanADUpLayout() const {
  if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
  if (engine::Time::time() - mUpLayouTime < kUpLayoutInterval) return CheckResult::BuildFail(CheckStatus::Fail_Wait);
  if (IsMaxLayoutLevel()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
  return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanUpLayout() const {
  CheckResult ad = CanADUpLayout();
  if (!ad.mSuccess) return ad;
  if (FactoryCoins() < UpLayoutCost()) return {false, CheckStatus::Fail_CoinNotEnough};
  return CheckResult::DefaultSuccess;
}

// The price depends on the current level, so it is paid before OnSuccessUpLayout raises that
// level.
void FactoryInfo::UpLayout() {
  if (CanUpLayout().mSuccess) {
    FactoryPay(UpLayoutCost());
    OnSuccessUpLayout();
  } else {
    EconomyHooks::ShowTip("Msg_CheckFailed");
  }
}

// Neither checks nor charges; the caller must have done both.
void FactoryInfo::OnSuccessUpLayout() {
  mUpLayouTime = engine::Time::time();
  // The new level is stored first because ResetLayout looks the row up by it, and the reports
  // below send it.
  mKeyLayoutLevel->Val(mLayoutLevel() + 1);
  ResetLayout();
  const int n = RefFactoryID();
  EventManager::Broadcast(LGEventReloadLayout(n));
  DataMgr::Instance()->ReportFloorUnlock(n, mLayoutLevel());
  EventManager::Broadcast(LGEventFloorUnlock(n, mLayoutLevel()));
  EventManager::Broadcast(LGEventReportEvent("UnlockFloor"));
}

float FactoryInfo::mAddPinCost() const {
  const int n = RefFactoryID();
  const std::vector<float>& list = n == 1   ? mTuning.mAddPinCostW1
                                   : n == 2 ? mTuning.mAddPinCostW2
                                   : n == 3 ? mTuning.mAddPinCostW3
                                   : n == 4 ? mTuning.mAddPinCostW4
                                            : mTuning.mAddPinCostW5;
  // An empty list makes the price 0 and keeps the index below from reading past its end.
  if (list.empty()) return 0;
  // A track with more pins than the list has prices keeps the last price.
  const int last = std::max(0, std::min(mMaxPinNum(), static_cast<int>(list.size())) - 1);
  // With room for 12 pins and 18 prices, last is 11: two pins bought read the third price, and 12
  // or more read the twelfth.
  return list[static_cast<std::size_t>(std::clamp(mCurPinNum(), 0, last))];
}

CheckResult FactoryInfo::CanADAddPin() const {
  if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
  if (mIsMaxPin()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
  return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanAddPin() const {
  CheckResult ad = CanADAddPin();
  if (!ad.mSuccess) return ad;
  if (FactoryCoins() < mAddPinCost()) return {false, CheckStatus::Fail_CoinNotEnough};
  return CheckResult::DefaultSuccess;
}

// Paid before the count grows, since the count selects the price: in world 1 with the default
// tuning the first pin costs 20 and the second 40.
void FactoryInfo::AddPin() {
  if (CanAddPin().mSuccess) {
    FactoryPay(mAddPinCost());
    OnSuccessAddPin();
  } else {
    EconomyHooks::ShowTip("Msg_NoEnoughtGold");
  }
}

void FactoryInfo::OnSuccessAddPin() {
  mKeyLayoutPinNum->Val(mCurPinNum() + 1);
  EventManager::Broadcast(LGEventAddPin(RefFactoryID()));
}

// In world 1, level 1 costs 20 and level 3 costs 4 * 17.5 + 60 = 130; world 2 pays double. Working
// in double keeps the square from overflowing an int.
double FactoryInfo::IncomeUpCost() const {
  const double l = mKeyIncomeLV->Val();
  return ((l - 1) * (l - 1) * 17.5 + 20 * l) * RefFactoryID();
}

// Income has no top level here, so only the lock and the coins can refuse it.
CheckResult FactoryInfo::CanIncomeUp() const {
  if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
  if (FactoryCoins() < IncomeUpCost()) return {false, CheckStatus::Fail_CoinNotEnough};
  return CheckResult::DefaultSuccess;
}

void FactoryInfo::UpIncome() {
  if (CanIncomeUp().mSuccess) {
    FactoryPay(IncomeUpCost());
    OnSuccessUpIncome();
  } else {
    EconomyHooks::ShowTip("Msg_NoEnoughtGold");
  }
}

// The price for the following level rises with this write, so UpIncome pays beforehand.
void FactoryInfo::OnSuccessUpIncome() {
  mKeyIncomeLV->Val(mKeyIncomeLV->Val() + 1);
  EventManager::Broadcast(LGEventUpgradeAttr());
  EventManager::Broadcast(LGEventReportEvent("UpgradeIncome"));
}

}  // namespace pinloop
