#include <gtest/gtest.h>

#include <string>

#include "engine/MemoryPrefStore.h"
#include "support/CountingPrefStore.h"

namespace engine {
namespace {

using WatchedStore = pinloop::test::CountingPrefStore;

// Keys written again and again are found again by their last position; every
// change to the map in between must leave the text where a read finds it.
TEST(MemoryPrefStoreTest, RepeatedStringWritesLandInTheMapAfterEveryChangeToIt) {
  WatchedStore store;
  store.AssignString("Coin", "1");
  store.AssignString("Coin_Total", "1");
  store.AssignString("Coin", "2.5");         // longer text
  store.AssignString("Coin_Total", "3");     // same length
  EXPECT_EQ(store.GetString("Coin"), "2.5");
  EXPECT_EQ(store.GetString("Coin_Total"), "3");

  store.DeleteKey("Coin");
  EXPECT_FALSE(store.HasKey("Coin"));
  store.AssignString("Coin", "4");
  EXPECT_EQ(store.GetString("Coin"), "4");

  store.DeleteAll();
  store.AssignString("Coin_Total", "5");
  EXPECT_EQ(store.Values().size(), 1u);
  EXPECT_EQ(store.GetString("Coin_Total"), "5");

  // The key changed kind in between: the text replaces the number.
  store.SetInt("Coin_Total", 7);
  store.AssignString("Coin_Total", "6");
  EXPECT_EQ(store.GetString("Coin_Total"), "6");
  EXPECT_EQ(store.GetInt("Coin_Total", -1), -1);

  // More keys than are remembered, in turn: each keeps its own text.
  for (int round = 0; round < 3; ++round) {
    for (const char* key : {"a", "b", "c"}) store.AssignString(key, std::string(key) + std::to_string(round));
  }
  EXPECT_EQ(store.GetString("a"), "a2");
  EXPECT_EQ(store.GetString("b"), "b2");
  EXPECT_EQ(store.GetString("c"), "c2");

  // Every write is reported, also the one of an equal text.
  const int before = store.writes;
  store.AssignString("a", "a2");
  EXPECT_EQ(store.writes, before + 1);
  EXPECT_EQ(store.deletes, 1);
}

TEST(MemoryPrefStoreTest, ACopyWritesItsOwnValues) {
  MemoryPrefStore store;
  store.AssignString("Coin", "1");
  MemoryPrefStore copy = store;
  copy.AssignString("Coin", "2");
  EXPECT_EQ(store.GetString("Coin"), "1");
  EXPECT_EQ(copy.GetString("Coin"), "2");
  store = copy;
  store.AssignString("Coin", "3");
  EXPECT_EQ(copy.GetString("Coin"), "2");
  EXPECT_EQ(store.GetString("Coin"), "3");
}

}  // namespace
}  // namespace engine
