/*
 * Checks how rows of the factory, hero and layout tables are found, first on the small fixture
 * tables with three worlds and four levels, then on the tables the game ships. World numbers and
 * runner levels past the end loop back onto existing rows, and the result carries the requested
 * numbers. Layout levels do not loop; a lookup without a row logs an error and gives an empty
 * optional. The shipped tables are read row by row, because a looping lookup would hide gaps in
 * them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "refdata/BaseRefDataMgr.h"
#include "EconomyFixture.h"

namespace pinloop {
namespace {

class RefTablesTest : public test::EconomyTest {};

TEST_F(RefTablesTest, WorldsBeyondTheTableLoopOverItsRows) {
  struct Case {
    int facID;
    int real;
  };
  // With three rows the result is (facID - 1) modulo 3, plus 1, using a remainder that is not
  // negative: 5 gives 4 mod 3 = 1, so row 2, while 0 gives -1, remainder 2, so row 3. INT_MIN is
  // the case where subtracting 1 would overflow an int.
  const Case cases[] = {{1, 1}, {3, 3}, {4, 1}, {5, 2}, {7, 1}, {INT_MAX, 1}, {INT_MAX - 1, 3}, {0, 3}, {INT_MIN, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facID);
    EXPECT_EQ(RefFactory::Loop2RealFacID(c.facID), c.real);
  }
  const auto five = RefFactory::GetRef(5);
  ASSERT_TRUE(five.has_value());
  EXPECT_EQ(five->Index, 5);
  EXPECT_EQ(five->PrefabName, "W2");
  EXPECT_EQ(five->FactoryType, FactoryType::B);
  // The Index of 5 was set on a copy: the cached row 2 keeps its own number, and the lookup added
  // no row.
  EXPECT_EQ(RefFactory::cacheMap().at(2)->Index, 2);
  EXPECT_EQ(RefFactory::cacheMap().size(), 3U);
}

TEST_F(RefTablesTest, RunnerRowsLoopOverWorldsAndLevels) {
  struct Case {
    int facID;
    int level;
    const char* prefab;
  };
  // Worlds loop by 3 and levels by 4. For world 6, level 7 that gives world 3 and level (7 - 1)
  // mod 4 + 1 = 3, hence H3_3.
  const Case cases[] = {
      {2, 3, "H2_3"},       // own row
      {4, 2, "H1_2"},       // world looped
      {1, 5, "H1_1"},       // level looped
      {6, 7, "H3_3"},       // both
      {INT_MAX, INT_MAX, "H1_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    const auto row = RefHero::GetByKeys(c.facID, c.level);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->Prefab, c.prefab);
    EXPECT_EQ(row->FactoryID, c.facID);
    EXPECT_EQ(row->Level, c.level);
  }
  EXPECT_EQ(RefHero::MaxRefHeroLevel(), 4);
  // A multiple of 4 maps to the top level 4, not to 0; 9 starts over at 1.
  EXPECT_EQ(RefHero::LoopLevel(8), 4);
  EXPECT_EQ(RefHero::LoopLevel(9), 1);
}

TEST_F(RefTablesTest, LayoutLevelsDoNotLoop) {
  const auto looped = RefLayout::GetByKeys(5, 2);
  ASSERT_TRUE(looped.has_value());
  EXPECT_EQ(looped->PrefabName, "L2_2");
  EXPECT_EQ(looped->FactoryID, 5);
  EXPECT_EQ(RefLayout::cacheMap().at(22)->FactoryID, 2);
  EXPECT_EQ(RefLayout::MaxRefLayoutLevel(), 4);

  // World 4 loops to world 1, but level 5 is past the maximum of 4 and stays unmatched. The
  // message names both the requested and the looped world.
  EXPECT_FALSE(RefLayout::GetByKeys(4, 5).has_value());
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "error RefBallLayout key: facID 4 realFacID 1 level 5"));
}

TEST_F(RefTablesTest, MissingRowsLogAndGiveNothing) {
  // With no rows there is no count to divide by, so the loop functions must return their input
  // unchanged.
  RefFactory::cacheMap().clear();
  RefHero::cacheMap().clear();
  EXPECT_EQ(RefFactory::Loop2RealFacID(9), 9);
  EXPECT_FALSE(RefFactory::GetRef(9).has_value());
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "error RefMap key:9"));
  EXPECT_EQ(RefHero::LoopLevel(7), 7);
  EXPECT_FALSE(RefHero::GetByKeys(9, 7).has_value());
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "error RefMergeHero key: facID 9 realFacID 9 level 7"));
}

// The tables the game ships, loaded the way the launcher loads them.
class ShippedTablesTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // The loaders only start here; the frames below give them time to fill the tables.
    auto& routines = engine::Engine::Get().routines();
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefFactory::cacheMap(), "Refdata/Factory"), "factory");
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefHero::cacheMap(), "Refdata/Hero"), "hero");
    routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefLayout::cacheMap(), "Refdata/Layout"), "layout");
    Frames(3);
  }
};

TEST_F(ShippedTablesTest, MeetTheContentRules) {
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
  const auto& worlds = RefFactory::cacheMap();
  const int n = static_cast<int>(worlds.size());
  ASSERT_GE(n, 5);
  // World keys run 1..N without gaps, with distinct world models.
  std::set<std::string> worldModels;
  int expected = 1;
  // Counting along with expected relies on the map being walked in ascending key order.
  for (const auto& [key, row] : worlds) {
    EXPECT_EQ(key, expected++);
    EXPECT_EQ(row->Index, key);
    EXPECT_FALSE(row->PrefabName.empty());
    worldModels.insert(row->PrefabName);
  }
  // The set drops duplicates, so equal sizes mean that no two worlds share a model.
  EXPECT_EQ(worldModels.size(), worlds.size());

  const int maxHero = RefHero::MaxRefHeroLevel();
  const int maxLayout = RefLayout::MaxRefLayoutLevel();
  EXPECT_GE(maxHero, 12);
  EXPECT_GE(maxLayout, 8);
  for (int facID = 1; facID <= n; ++facID) {
    SCOPED_TRACE(facID);
    std::set<std::string> runnerModels;
    for (int level = 1; level <= maxHero; ++level) {
      int rows = 0;
      // Goes through the raw rows, since GetByKeys would answer a missing level with a looped one.
      // Counting also exposes duplicate rows.
      for (const auto& [key, row] : RefHero::cacheMap()) {
        if (row->FactoryID != facID || row->Level != level) continue;
        ++rows;
        EXPECT_FALSE(row->Prefab.empty());
        EXPECT_FALSE(row->ShowPrefab.empty());
        runnerModels.insert(row->Prefab);
      }
      EXPECT_EQ(rows, 1) << "runner level " << level;
    }
    EXPECT_EQ(static_cast<int>(runnerModels.size()), maxHero);

    int lastPins = 0;
    int lastRunners = 0;
    for (int level = 1; level <= maxLayout; ++level) {
      const RefLayout* found = nullptr;
      for (const auto& [key, row] : RefLayout::cacheMap()) {
        if (row->FactoryID == facID && row->Level == level) found = row.get();
      }
      // Stops the test here because found is dereferenced below.
      ASSERT_NE(found, nullptr) << "layout level " << level;
      EXPECT_FALSE(found->PrefabName.empty());
      // Pins may stay level from one layout to the next, while room for runners has to grow each
      // time.
      EXPECT_GE(found->PinMaxNum, lastPins);
      EXPECT_LE(found->PinMaxNum, 18);
      EXPECT_GT(found->HeroMaxNum, lastRunners);
      EXPECT_GT(found->SplineLength, 0.0F);
      lastPins = found->PinMaxNum;
      lastRunners = found->HeroMaxNum;
    }
    EXPECT_EQ(lastPins, 18);
    // Three runners of a level must fit before they can merge.
    EXPECT_GE(RefLayout::GetByKeys(facID, 1)->HeroMaxNum, 3);
  }
}

}  // namespace
}  // namespace pinloop
