#pragma once
// One runner of a world: its level, its table row and its cached unit price.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "framework/StateVal.h"
#include "game/economy/RefHero.h"
#include "persist/CfgKeys.h"

namespace pinloop {

class FactoryInfo;

class HeroInfo {
 public:
  static constexpr std::array<double, 5> mHeroCostList{1, 4, 15, 58, 225};

  HeroInfo(FactoryInfo& factoryInfo, int heroID);
  ~HeroInfo();
  HeroInfo(const HeroInfo&) = delete;
  HeroInfo& operator=(const HeroInfo&) = delete;

  FactoryInfo* mFactoryInfo;
  std::optional<RefHero> mRefHero;
  std::unique_ptr<IntCfgKey> mKeyHeroLV;
  // Set once the runner's view stands on the track.
  bool mIsCanMerge = false;
  std::unique_ptr<StateVal<double>> mStateUnitPrice;
  int mHeroID;

  std::string Prefab() const { return mRefHero ? mRefHero->Prefab : std::string(); }
  std::string ShowPrefab() const { return mRefHero ? mRefHero->ShowPrefab : std::string(); }
  int mLevel() const { return mKeyHeroLV->Val(); }
  // Stores the level, takes the row of that level and refreshes the price.
  void mLevel(int level);
  bool CanMerge() const;
  // CanMerge with the world's MaxSummonHeroLevel already known.
  bool CanMergeBelow(int maxSummonLevel) const { return mIsCanMerge && mLevel() < maxSummonLevel; }
  double UnitPrice() { return mStateUnitPrice->Val(); }
  float mMergeSpeed() const;

  // The price of one pin pass before buffs: each world starts one step higher.
  static double GetUnitPrice(int heroLevel, int facID);

  // One pin pass: earns the unit price and announces it for the floating text.
  double TriggerAddCoin(engine::Vector3 bornPos);
  void TryUpgradeHero(int minLV);
  // Forgets the stored level, then Dispose().
  void ClearData();
  void Dispose();

  // The world's income level key exists only after its runners were loaded.
  void ObserveIncomeLevel();

 private:
  bool mObservesIncome = false;
};

}  // namespace pinloop
