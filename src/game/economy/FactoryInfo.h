#pragma once
// The economic state of one world: its track (layout level and row), pins,
// income level, runners and unlock flag, with every purchase as a check
// query, a paying operation and the action itself.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/CheckResult.h"
#include "game/economy/GameTuning.h"
#include "game/economy/HeroInfo.h"
#include "game/economy/RefFactory.h"
#include "game/economy/RefLayout.h"
#include "persist/CfgKeys.h"
#include "persist/ListCfgKeys.h"

namespace pinloop {

class FactoryInfo {
 public:
  // Seconds that must pass between two layout upgrades.
  static constexpr double kUpLayoutInterval = 0.1;

  explicit FactoryInfo(const RefFactory& refFactory, GameTuning tuning = {});
  ~FactoryInfo();
  FactoryInfo(const FactoryInfo&) = delete;
  FactoryInfo& operator=(const FactoryInfo&) = delete;

  RefFactory mRefFactory;
  // Tap speed-up; written by the world view.
  bool mIsTouchAcc = false;
  std::optional<RefLayout> mRefLayout;
  // Engine time of the last layout upgrade.
  double mUpLayouTime = 0;
  std::unique_ptr<IntCfgKey> mKeyLayoutLevel;
  float mInitCameraDisMul = 1.0F;
  float mCameraDisMulIncrement = 0.28F;
  float mSizeUpMul = 1.15F;
  float mLayoutSplineInitScale = 0.8F;
  std::unique_ptr<IntCfgKey> mKeyLayoutPinNum;
  // In the order of their ids in mKeyHeroIDs.
  std::vector<std::unique_ptr<HeroInfo>> mHeros;
  std::unique_ptr<IntListCfgKey> mKeyHeroIDs;
  int mSummonDefaultLV = 1;
  std::unique_ptr<IntCfgKey> mKeySummonLV;    // summons so far
  std::unique_ptr<IntCfgKey> mKeyMergeTimes;  // merges so far
  std::map<int, std::unique_ptr<BoolCfgKey>> mHeroLevel2Rewarded;
  std::unique_ptr<IntCfgKey> mKeyIncomeLV;
  std::unique_ptr<BoolCfgKey> mKeyUnlocked;
  GameTuning mTuning;

  // ---- world and track ----
  int RefFactoryID() const { return mRefFactory.Index; }
  const std::string& FacPrefabName() const { return mRefFactory.PrefabName; }
  bool IsUnlock() const { return mKeyUnlocked->Val(); }
  int mLayoutLevel() const { return mKeyLayoutLevel->Val(); }
  static int MaxLayoutLevel();
  bool IsMaxLayoutLevel() const { return mLayoutLevel() >= MaxLayoutLevel(); }
  bool IsCompleted() const { return IsMaxLayoutLevel(); }
  int mCurPinNum() const { return mKeyLayoutPinNum->Val(); }
  int mMaxPinNum() const { return mRefLayout ? mRefLayout->PinMaxNum : 0; }
  bool mIsMaxPin() const { return mCurPinNum() >= mMaxPinNum(); }
  // 1, 2 or 4: the tap speed-up and the speed boost each double it.
  float mSpeedMul() const;
  // Degrees per second about the vertical axis; negative turns clockwise.
  float mLayoutSpeed() const;
  // Seconds of one lap, as the income reckons it.
  float LapTime() const;
  float mAniSpeedMul() const;
  double IncomeMul() const;

  // Unlocking the world (also its very first start).
  void Init();
  void ResetLayout();
  double UpLayoutCost() const;
  CheckResult CanADUpLayout() const;
  CheckResult CanUpLayout() const;
  void UpLayout();
  void OnSuccessUpLayout();

  float mAddPinCost() const;
  CheckResult CanADAddPin() const;
  CheckResult CanAddPin() const;
  void AddPin();
  void OnSuccessAddPin();

  double IncomeUpCost() const;
  CheckResult CanIncomeUp() const;
  void UpIncome();
  void OnSuccessUpIncome();

  // ---- runners ----
  int mHeroNum() const { return static_cast<int>(mKeyHeroIDs->Val().size()); }
  int mHeroMaxNum() const { return mRefLayout ? mRefLayout->HeroMaxNum : 0; }
  bool mIsMaxHeroNum() const { return mHeroNum() >= mHeroMaxNum(); }
  int CurMaxHeroLevel() const;
  static int MaxRefHeroLevel();
  int Layout2MaxHeroLevel() const { return mLayoutLevel(); }
  // The highest level a merge can produce.
  int MaxSummonHeroLevel() const;

  HeroInfo* HeroOfID(int heroID) const;
  int GetHeroNumByLevel(int level) const;
  std::string GetShowHeroByLevel(int level) const;
  BoolCfgKey& HeroLevel2RewardKey(int level);

  double InitSummonHeroCost() const;
  double SummonHeroCostMul() const;
  double SummonTimesUpCost() const;
  bool CheckSummonUpCoin() const;
  CheckResult CanADSummonUp() const;
  CheckResult CanSummonUp() const;
  void UpSummon();
  // summonLV 0 summons at the world's summon level. Null when the world refuses.
  HeroInfo* OnSuccessUpSummon(int summonLV, bool showRate);
  HeroInfo* SummonHero(int level);
  void ResetSummonLV();

  double InitMergeHeroCost() const;
  double MergeHeroCostMul() const;
  double MergeHeroCost() const;
  bool CheckMergeHeroCoin() const;
  // The highest level with three mergeable runners; 0 when there is none.
  int CheckMergeHeroNum() const;
  CheckResult CanMergeHero() const;
  void MergeHero();
  void OnSuccessMergeHero();
  // The caller saves mKeyHeroIDs.
  void DeleteHero(HeroInfo* info);

  double IncomePerSec();
  double IncomeBasePerSec() { return IncomePerSec(); }

 private:
  // The ids of mHeros in its order: every pin pass looks a runner up by id,
  // and one array of ids is read instead of every runner's data.
  std::vector<int> mHeroIDsInOrder;
};

}  // namespace pinloop
