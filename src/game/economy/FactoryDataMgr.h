#pragma once
// The worlds: every world created so far, the current world number, the
// unlock prices and rules, travel between worlds, and the background income
// of the unlocked worlds that are not shown.

#include <map>
#include <memory>
#include <string>

#include "framework/Events.h"
#include "framework/QvSingleton.h"
#include "game/economy/CheckResult.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/GameTuning.h"

namespace pinloop {

class FactoryDataMgr : public LogicSingleton<FactoryDataMgr>, public IModeIncome, public IModeFacory, public IModeHero {
 public:
  static inline EnabledFlag IsEnabled;
  static constexpr int kMaxFactoryID = 2147483647;
  static constexpr int kMinFactoryID = 1;

  // The tuning the next Create() takes; the launcher sets it first.
  static GameTuning& PendingTuning();

  FactoryDataMgr();
  ~FactoryDataMgr() override;

  std::map<int, std::unique_ptr<FactoryInfo>> mFactoryDic;
  std::unique_ptr<IntCfgKey> mKeyCurFacID;
  int MaxFactoryID = kMaxFactoryID;
  int MinFactoryID = kMinFactoryID;
  float timer = 0;
  GameTuning mTuning;
  // The flying bonus's test for offering a free runner is set from here.
  bool CanOfferFreeHero();

  void Init() override;
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  void LogicUpdate();

  int CurFacID() const override { return mKeyCurFacID->Val(); }
  FactoryInfo* CurFactoryInfo() { return FactoryOfID(CurFacID()); }
  FactoryInfo* FactoryOfID(int facID);
  double IncomeBasePerSec() override;
  double IncomePerSec();
  int CurMaxHeroLevel() override;
  std::string CurMaxHeroShowPrefab() override;
  bool mCanUnlock() override { return CanUnlockByGlobal(CurFacID()).mSuccess; }

  bool IsShowPre() const;
  bool IsShowNext();
  bool IsShowUnlock();
  void NextFactor(bool isNext);

  double UnlockCost(int facID) const;
  CheckResult CanUnlockByGlobal(int facID);
  bool TryUnlockByGlobal(int facID);
  bool UnlockCurWorld() override;
  bool DebugTryUnlockByGlobal(int facID);

 private:
  void OnSummonHeroByAD(const UIEventSummonHeroByAD&);
  void OnEnterNextWorld(const UIEventEnterNextWorld&) { UnlockCurWorld(); }
};

}  // namespace pinloop
