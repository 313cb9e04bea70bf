// FactoryInfo: runners — counts and caps, summon, merge, gallery claims, income.

#include "game/economy/FactoryInfo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "persist/DataMgr.h"

namespace pinloop {

namespace {

// Each price grows in a straight line: an initial amount plus a step for each earlier summon or
// merge.
struct RunnerPrices {
  double initSummon;
  double summonMul;
  double initMerge;
  double mergeMul;
};
// Worlds 1..4, then every other world.
constexpr std::array<RunnerPrices, 5> kRunnerPrices{{
    {5, 2.5, 20, 10},
    {5000, 25, 10000, 50},
    {20000, 100, 30000, 200},
    {40000, 500, 80000, 1000},
    {160000, 2000, 240000, 3000},
}};

// World 2 reads index 1; world 0 or 7 reads the last row, so no world number can index outside the
// table.
const RunnerPrices& PricesOf(int facID) {
  return kRunnerPrices[facID >= 1 && facID <= 4 ? static_cast<std::size_t>(facID - 1) : 4];
}

double FactoryCoins() { return CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoin() : 0.0; }
void FactoryPay(double cost) {
  if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(-cost);
}

// Used by the ChangeBySummonTimes rule: 127 summons still give level 1, and the 128th gives level
// 2.
constexpr int kSummonTimesPerLevel = 128;

}  // namespace

// A world without runners counts as level 1, so callers never see the INT_MIN start value.
int FactoryInfo::CurMaxHeroLevel() const {
  if (mHeros.empty()) return 1;
  int max = INT_MIN;
  for (const auto& hero : mHeros) max = std::max(max, hero->mLevel());
  return max;
}

int FactoryInfo::MaxRefHeroLevel() { return RefHero::MaxRefHeroLevel(); }

// Under ChangeBySize the cap is the layout level, so a layout upgrade also lets runners merge one
// level higher.
int FactoryInfo::MaxSummonHeroLevel() const {
  switch (mTuning.mHeroMaxLevelRelateType) {
    case HeroMaxLevelRelateType::Fixed:
      return MaxRefHeroLevel();
    case HeroMaxLevelRelateType::Unlimited:
      return INT_MAX;
    case HeroMaxLevelRelateType::ChangeBySize:
      break;
  }
  return Layout2MaxHeroLevel();
}

// The position found among the ids is used directly as the index into mHeros, so both vectors must
// change together. Returns null for an unknown id.
HeroInfo* FactoryInfo::HeroOfID(int heroID) const {
  const auto it = std::find(mHeroIDsInOrder.begin(), mHeroIDsInOrder.end(), heroID);
  return it != mHeroIDsInOrder.end() ? mHeros[static_cast<std::size_t>(it - mHeroIDsInOrder.begin())].get() : nullptr;
}

int FactoryInfo::GetHeroNumByLevel(int level) const {
  return static_cast<int>(
      std::count_if(mHeros.begin(), mHeros.end(), [level](const auto& h) { return h->mLevel() == level; }));
}

std::string FactoryInfo::GetShowHeroByLevel(int level) const {
  const std::optional<RefHero> row = RefHero::GetByKeys(RefFactoryID(), level);
  return row ? row->ShowPrefab : std::string();
}

// The key is created on the first request and kept in the map, so the returned reference stays
// valid while this world lives. Its name is the same in both key modes.
BoolCfgKey& FactoryInfo::HeroLevel2RewardKey(int level) {
  std::unique_ptr<BoolCfgKey>& key = mHeroLevel2Rewarded[level];
  if (key == nullptr) {
    key = std::make_unique<BoolCfgKey>(engine::Format("Fac_{0}_HeroLV_{1}_Rewarded", RefFactoryID(), level), false);
  }
  return *key;
}

double FactoryInfo::InitSummonHeroCost() const { return PricesOf(RefFactoryID()).initSummon; }
double FactoryInfo::SummonHeroCostMul() const { return PricesOf(RefFactoryID()).summonMul; }
// In world 1 a count of 1 costs 5 and a count of 3 costs 10. Init's free summon already raises the
// count, so the first paid summon in a new world costs the initial price.
double FactoryInfo::SummonTimesUpCost() const {
  return InitSummonHeroCost() + SummonHeroCostMul() * (static_cast<double>(mKeySummonLV->Val()) - 1);
}
bool FactoryInfo::CheckSummonUpCoin() const { return FactoryCoins() >= SummonTimesUpCost(); }

CheckResult FactoryInfo::CanADSummonUp() const {
  if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
  if (mHeroNum() >= mHeroMaxNum()) return CheckResult::BuildFail(CheckStatus::Fail_MAX);
  return CheckResult::DefaultSuccess;
}

CheckResult FactoryInfo::CanSummonUp() const {
  CheckResult ad = CanADSummonUp();
  if (!ad.mSuccess) return ad;
  if (!CheckSummonUpCoin()) return {false, CheckStatus::Fail_CoinNotEnough};
  return CheckResult::DefaultSuccess;
}

// The price is taken before OnSuccessUpSummon raises the count it is reckoned from.
void FactoryInfo::UpSummon() {
  if (CanSummonUp().mSuccess) {
    FactoryPay(SummonTimesUpCost());
    OnSuccessUpSummon(0, true);
  } else {
    EconomyHooks::ShowTip("Msg_CheckFailed");
  }
}

// Callable without payment, as Init does, so the lock and the runner cap are tested again here. A
// free summon also raises the price of the next one.
HeroInfo* FactoryInfo::OnSuccessUpSummon(int summonLV, bool showRate) {
  if (!CanADSummonUp().mSuccess) {
    engine::Log::Warning("OnSuccessUpSummon fail ");
    return nullptr;
  }
  mKeySummonLV->Val(mKeySummonLV->Val() + 1);
  // mSummonDefaultLV is the value left by the last ResetSummonLV; it is not reckoned anew here.
  const int level = summonLV != 0 ? summonLV : mSummonDefaultLV;
  HeroInfo* info = SummonHero(level);
  engine::Log::Info(engine::Format("工厂数据类 生成heroInfo {0}", info->mHeroID));
  EventManager::Broadcast(LGEventAddHero(RefFactoryID(), info->mHeroID));
  EventManager::Broadcast(LGEventReportEvent("AddHero"));
  // The equality test lets only the 15th summon ask; if showRate is false then, later summons do
  // not make up for it.
  if (RefFactoryID() == 1 && mKeySummonLV->Val() == 15 && showRate) EconomyHooks::TryShowRateWindow(true);
  return info;
}

// Adds a runner without checking the cap or the coins. The returned pointer is owned by mHeros and
// is valid until DeleteHero or a clearing of the list.
HeroInfo* FactoryInfo::SummonHero(int level) {
  const int id = DataMgr::Instance()->NewItemID();
  auto info = std::make_unique<HeroInfo>(*this, id);
  info->mLevel(level);
  // Taken before the move, which leaves info empty.
  HeroInfo* raw = info.get();
  mHeros.push_back(std::move(info));
  mHeroIDsInOrder.push_back(id);
  mKeyHeroIDs->MutableVal().push_back(id);
  // The id was appended through MutableVal, so the list is written out explicitly.
  mKeyHeroIDs->Save();
  return raw;
}

void FactoryInfo::ResetSummonLV() {
  switch (mTuning.mHeroSummonLevelRelateType) {
    case HeroSummonLevelRelateType::Fixed2One:
      mSummonDefaultLV = 1;
      break;
    case HeroSummonLevelRelateType::ChangeByHeroMax:
      // With an offset of 3, a top level of 10 gives 7, and a top level of 2 gives -1, raised to
      // 1. The 64-bit subtraction cannot overflow whatever the offset.
      mSummonDefaultLV = static_cast<int>(std::clamp<std::int64_t>(
          static_cast<std::int64_t>(CurMaxHeroLevel()) - mTuning.mHeroSummonLevelRelateVal, 1, INT_MAX));
      break;
    case HeroSummonLevelRelateType::ChangeBySummonTimes:
      mSummonDefaultLV = mKeySummonLV->Val() / kSummonTimesPerLevel + 1;
      break;
  }
}

double FactoryInfo::InitMergeHeroCost() const { return PricesOf(RefFactoryID()).initMerge; }
double FactoryInfo::MergeHeroCostMul() const { return PricesOf(RefFactoryID()).mergeMul; }
// In world 1 the first merge costs 20 - 10 = 10, the second 20 and the third 30.
double FactoryInfo::MergeHeroCost() const {
  return InitMergeHeroCost() + MergeHeroCostMul() * (static_cast<double>(mKeyMergeTimes->Val()) - 1);
}
bool FactoryInfo::CheckMergeHeroCoin() const { return FactoryCoins() >= MergeHeroCost(); }

int FactoryInfo::CheckMergeHeroNum() const {
  // Asked at every refresh of the main screen: the usual levels are counted
  // in place, without a tree or a sort; any other level takes the sorted way.
  constexpr int kCountedLevels = 64;
  // Indexed by level, so slot 0 stays unused.
  std::array<int, kCountedLevels> counts{};
  const int maxLevel = MaxSummonHeroLevel();
  int top = 0;
  bool counted = true;
  for (const auto& hero : mHeros) {
    if (!hero->CanMergeBelow(maxLevel)) continue;
    const int level = hero->mLevel();
    if (level < 1 || level >= kCountedLevels) {
      counted = false;
      break;
    }
    ++counts[static_cast<std::size_t>(level)];
    top = std::max(top, level);
  }
  if (counted) {
    // Searching downwards makes the first hit the highest: levels 5, 4, 4, 4, 2, 2, 2 return 4.
    for (int level = top; level >= 1; --level) {
      if (counts[static_cast<std::size_t>(level)] >= 3) return level;
    }
    return 0;
  }
  // Starts over with all runners, since the counting above stopped partway.
  std::vector<int> levels;
  for (const auto& hero : mHeros) {
    if (hero->CanMergeBelow(maxLevel)) levels.push_back(hero->mLevel());
  }
  std::sort(levels.begin(), levels.end(), std::greater<>());
  // In a descending list, equal ends of a window of three mean all three are equal: 70, 70, 70, 3
  // returns 70.
  for (std::size_t i = 0; i + 2 < levels.size(); ++i) {
    if (levels[i] == levels[i + 2]) return levels[i];
  }
  return 0;
}

// A success carries the level to be merged.
CheckResult FactoryInfo::CanMergeHero() const {
  if (!IsUnlock()) return CheckResult::BuildFail(CheckStatus::Fail_Locked);
  const int level = CheckMergeHeroNum();
  if (level == 0) return CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition);
  if (!CheckMergeHeroCoin()) return {false, CheckStatus::Fail_CoinNotEnough};
  return CheckResult::BuildSuccess(level);
}

void FactoryInfo::MergeHero() {
  if (CanMergeHero().mSuccess) {
    FactoryPay(MergeHeroCost());
    OnSuccessMergeHero();
  } else {
    EconomyHooks::ShowTip("Msg_CheckFailed");
  }
}

// Finds the level anew instead of taking it from the caller, and charges nothing. MergeHero pays
// first because the merge count raised here sets the price.
void FactoryInfo::OnSuccessMergeHero() {
  const int level = CheckMergeHeroNum();
  if (level == 0) {
    engine::Log::Warning("OnSuccessMergeHero level is zero");
    return;
  }
  mKeyMergeTimes->Val(mKeyMergeTimes->Val() + 1);

  std::vector<HeroInfo*> ordered;
  for (const auto& hero : mHeros) ordered.push_back(hero.get());
  // The stable sort keeps runners of one level in their mHeros order, so the earliest ones are
  // picked.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const HeroInfo* a, const HeroInfo* b) { return a->mLevel() > b->mLevel(); });
  // The picks are gathered before any deletion, because DeleteHero erases from mHeros.
  std::vector<HeroInfo*> merged;
  for (HeroInfo* hero : ordered) {
    if (merged.size() == 3) break;
    if (hero->CanMerge() && hero->mLevel() == level) merged.push_back(hero);
  }
  // The first one is where the other two join it on the track.
  std::vector<int> delIds;
  for (HeroInfo* hero : merged) {
    // The id must be read before DeleteHero destroys the runner.
    delIds.push_back(hero->mHeroID);
    DeleteHero(hero);
  }
  // One save covers all the deletions.
  mKeyHeroIDs->Save();

  const int n = RefFactoryID();
  const int newLevel = level + 1;
  // Measured after the picks are gone: merging three of level 4 with nothing higher left makes
  // level 5 a new top, which also opens the new-level window.
  if (CurMaxHeroLevel() < newLevel) {
    ResetSummonLV();
    // Only the remaining runners are passed through here; the merged one joins afterwards.
    for (const auto& hero : mHeros) hero->TryUpgradeHero(mSummonDefaultLV);
    HeroInfo* created = SummonHero(newLevel);
    EventManager::Broadcast(LGEventMergeHero(n, created->mHeroID, delIds));
    const std::string path = DataMgr::Instance()->ProjectResPath("ShowHero/" + created->ShowPrefab());
    EconomyHooks::OpenNewLevelWindow(newLevel, path, HeroInfo::GetUnitPrice(newLevel, n), true);
  } else {
    HeroInfo* created = SummonHero(newLevel);
    EventManager::Broadcast(LGEventMergeHero(n, created->mHeroID, delIds));
  }
  EventManager::Broadcast(LGEventReportEvent("MergeHero"));
}

void FactoryInfo::DeleteHero(HeroInfo* info) {
  const auto it = std::find_if(mHeros.begin(), mHeros.end(), [info](const auto& h) { return h.get() == info; });
  if (it == mHeros.end()) return;
  // Keeps the runner alive past the erase, since ClearData and mHeroID are still needed below.
  std::unique_ptr<HeroInfo> owned = std::move(*it);
  // Uses the position from it, so it must come before mHeros.erase invalidates that iterator.
  mHeroIDsInOrder.erase(mHeroIDsInOrder.begin() + (it - mHeros.begin()));
  mHeros.erase(it);
  owned->ClearData();
  std::vector<std::int32_t>& ids = mKeyHeroIDs->MutableVal();
  if (const auto id = std::find(ids.begin(), ids.end(), owned->mHeroID); id != ids.end()) ids.erase(id);
}

double FactoryInfo::IncomePerSec() {
  const float lap = LapTime();
  // A lap counts once for each pin and once more, so a track without pins still earns. Three pins,
  // a unit price of 10 and a lap of 3.6 seconds give 10 / 3.6 * 4, about 11.1 per second.
  const double perLap = (static_cast<double>(mCurPinNum()) + 1) * mSpeedMul();
  double sum = 0;
  for (const auto& hero : mHeros) sum += hero->UnitPrice() / lap * perLap;
  return sum;
}

}  // namespace pinloop
