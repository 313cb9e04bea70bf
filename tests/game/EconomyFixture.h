#pragma once
// A booted economy for tests: data manager, coin manager and world tables,
// either small hand-written ones or the shipped assets.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/EventManager.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/RefFactory.h"
#include "game/economy/RefHero.h"
#include "game/economy/RefLayout.h"
#include "persist/DataMgr.h"
#include "refdata/D2TableMgr.h"
#include "support/PinloopTest.h"

namespace pinloop::test {

// Three worlds, four runner levels, four layout levels; pins up to 5 at level 4.
inline constexpr std::string_view kFactoryTable =
    "worlds\nIndex\tPrefabName\tFactoryType\n"
    "1\tW1\tA\n2\tW2\tB\n3\tW3\tC\n";
inline constexpr std::string_view kHeroTable =
    "runners\nHeroID\tFactoryID\tLevel\tPrefab\tShowPrefab\n"
    "11\t1\t1\tH1_1\tS1_1\n12\t1\t2\tH1_2\tS1_2\n13\t1\t3\tH1_3\tS1_3\n14\t1\t4\tH1_4\tS1_4\n"
    "21\t2\t1\tH2_1\tS2_1\n22\t2\t2\tH2_2\tS2_2\n23\t2\t3\tH2_3\tS2_3\n24\t2\t4\tH2_4\tS2_4\n"
    "31\t3\t1\tH3_1\tS3_1\n32\t3\t2\tH3_2\tS3_2\n33\t3\t3\tH3_3\tS3_3\n34\t3\t4\tH3_4\tS3_4\n";
inline constexpr std::string_view kLayoutTable =
    "tracks\nLayoutID\tFactoryID\tLevel\tPrefabName\tHeroMaxNum\tPinMaxNum\tSplineLength\n"
    "11\t1\t1\tL1_1\t6\t2\t10\n12\t1\t2\tL1_2\t9\t3\t11.5\n13\t1\t3\tL1_3\t12\t4\t13\n14\t1\t4\tL1_4\t15\t5\t15\n"
    "21\t2\t1\tL2_1\t6\t2\t10\n22\t2\t2\tL2_2\t9\t3\t11.5\n23\t2\t3\tL2_3\t12\t4\t13\n24\t2\t4\tL2_4\t15\t5\t15\n"
    "31\t3\t1\tL3_1\t6\t2\t10\n32\t3\t2\tL3_2\t9\t3\t11.5\n33\t3\t3\tL3_3\t12\t4\t13\n34\t3\t4\tL3_4\t15\t5\t15\n";

class EconomyTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Boot();
  }
  void TearDown() override {
    mWorlds.clear();
    PinloopTest::TearDown();
  }

  // What the launcher does before the economy runs; again after Relaunch().
  virtual void Boot() {
    DataMgr::Instance()->Init("");
    CoinMgr::Create();
    LoadTables(kFactoryTable, kHeroTable, kLayoutTable);
    EconomyHooks::Current().showTip = [this](std::string_view key) { mTips.emplace_back(key); };
    // Engine time starts at 0, within the pause between two layout upgrades.
    Frames(10);
  }

  // A new process on the same store: worlds go first, then everything boots again.
  void RelaunchEconomy() {
    mWorlds.clear();
    mTips.clear();
    Relaunch();
    Boot();
  }

  // A first start on an empty store, for the next case of a table.
  void Restart() {
    mWorlds.clear();
    mTips.clear();
    Relaunch();
    engine::Prefs::Current().DeleteAll();
    Boot();
  }

  static void LoadTables(std::string_view factory, std::string_view hero, std::string_view layout) {
    D2TableMgr::LoadByTable(RefFactory::cacheMap(), D2TableMgr::LoadTableByText("Factory", factory, 2, 3));
    D2TableMgr::LoadByTable(RefHero::cacheMap(), D2TableMgr::LoadTableByText("Hero", hero, 2, 3));
    D2TableMgr::LoadByTable(RefLayout::cacheMap(), D2TableMgr::LoadTableByText("Layout", layout, 2, 3));
  }

  // World facID as the world manager makes it; unlocked unless asked otherwise.
  FactoryInfo& World(int facID, bool unlocked = true, GameTuning tuning = {}) {
    auto ref = RefFactory::GetRef(facID);
    mWorlds.push_back(std::make_unique<FactoryInfo>(*ref, std::move(tuning)));
    if (unlocked) mWorlds.back()->mKeyUnlocked->Val(true);
    return *mWorlds.back();
  }

  // Runners of the given levels, already standing on the track.
  static void AddRunners(FactoryInfo& world, const std::vector<int>& levels) {
    for (const int level : levels) world.SummonHero(level)->mIsCanMerge = true;
  }

  static std::vector<int> Levels(const FactoryInfo& world) {
    std::vector<int> levels;
    for (const auto& hero : world.mHeros) levels.push_back(hero->mLevel());
    return levels;
  }

  static CoinMgr& Coins() { return *CoinMgr::Instance(); }
  static void SetCoins(double coins) { Coins().AddCoin(coins - Coins().mCoin()); }

  // Records every broadcast of R while the test runs.
  template <typename R>
  std::vector<R>& Record() {
    auto list = std::make_shared<std::vector<R>>();
    EventManager::AddListener<R>([list](const R& r) { list->push_back(r); });
    mKeep.push_back(list);
    return *list;
  }

  std::vector<std::string> mTips;
  std::vector<std::unique_ptr<FactoryInfo>> mWorlds;
  std::vector<std::shared_ptr<void>> mKeep;
};

}  // namespace pinloop::test
