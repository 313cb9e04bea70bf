/*
 * Keeps one runner's stored level, the table row of that level and a cached unit price in step.
 * The price expression reads the level key and the world number, then multiplies by the profit
 * multiplier; it observes the profit subject and, once that key exists, the world's income level.
 * A level change goes through the setter, which updates key, row and price together. Each pin pass
 * reads the cached price, pays it out and broadcasts it.
 */
#include "game/economy/HeroInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryInfo.h"

namespace pinloop {

HeroInfo::HeroInfo(FactoryInfo& factoryInfo, int heroID) : mFactoryInfo(&factoryInfo), mHeroID(heroID) {
  const int facID = factoryInfo.RefFactoryID();
  // mLevel() reads through this key, so it has to exist before the row lookup below. World 2,
  // runner 3 uses "Fac_2_Hero_3_lv".
  mKeyHeroLV = std::make_unique<IntCfgKey>(engine::Format("Fac_{0}_Hero_{1}_lv", facID, heroID), 1);
  mRefHero = RefHero::GetByKeys(facID, mLevel());
  mStateUnitPrice = std::make_unique<StateVal<double>>();
  mStateUnitPrice->BindExpr(
      [this] { return GetUnitPrice(mLevel(), mFactoryInfo->RefFactoryID()) * EconomyHooks::ProfitMultiplier(); });
  if (Subject* profit = EconomyHooks::ProfitSubject()) mStateUnitPrice->Observe(*profit);
  ObserveIncomeLevel();
}

HeroInfo::~HeroInfo() = default;

void HeroInfo::ObserveIncomeLevel() {
  // The flag prevents a second subscription. With a missing key the flag stays false, so a later
  // call can still attach.
  if (mObservesIncome || mFactoryInfo->mKeyIncomeLV == nullptr) return;
  mStateUnitPrice->Observe(mFactoryInfo->mKeyIncomeLV->OnChange0);
  mObservesIncome = true;
}

void HeroInfo::mLevel(int level) {
  // The key is written first because the price expression reads the level back from it during
  // ReCompute().
  mKeyHeroLV->Val(level);
  mRefHero = RefHero::GetByKeys(mFactoryInfo->RefFactoryID(), level);
  mStateUnitPrice->ReCompute();
}

bool HeroInfo::CanMerge() const { return CanMergeBelow(mFactoryInfo->MaxSummonHeroLevel()); }

float HeroInfo::mMergeSpeed() const { return 3.0F * static_cast<float>(mFactoryInfo->mLayoutLevel()) + 2.0F; }

double HeroInfo::GetUnitPrice(int heroLevel, int facID) {
  // Wide, so the largest world and level numbers do not wrap around.
  const std::int64_t n = static_cast<std::int64_t>(heroLevel) + facID - 1;
  // World 1 level 1 gives n = 1 and price 1; world 2 level 3 gives n = 4 and price 58. Anything
  // below 1 is clamped to the first entry.
  if (n < 5) return mHeroCostList[static_cast<std::size_t>(std::max<std::int64_t>(n, 1) - 1)];
  // Continues from the last list entry: n = 5 gives 225, n = 6 gives 877.5.
  return 225.0 * std::pow(3.9, static_cast<double>(n - 5));
}

double HeroInfo::TriggerAddCoin(engine::Vector3 bornPos) {
  const double v = UnitPrice();
  if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(v);
  EventManager::Broadcast(LGEventEarnCoin(mFactoryInfo->RefFactoryID(), mHeroID, UnitPrice(), bornPos));
  return v;
}

void HeroInfo::TryUpgradeHero(int minLV) {
  // Only ever raises the level; a runner already at minLV or above causes no write and no event.
  if (mLevel() >= minLV) return;
  mLevel(minLV);
  engine::Log::Info(engine::Format("UpgradeHero {0}", mHeroID));
  EventManager::Broadcast(LGEventReloadHero(mFactoryInfo->RefFactoryID(), mHeroID, true));
}

void HeroInfo::ClearData() {
  mKeyHeroLV->ClearData();
  Dispose();
}

void HeroInfo::Dispose() {
  engine::Log::Info(engine::Format("Dispose HeroInfo {0}", mHeroID));
  mStateUnitPrice->Dispose();
  // Lets ObserveIncomeLevel() subscribe again after a dispose.
  mObservesIncome = false;
}

}  // namespace pinloop
