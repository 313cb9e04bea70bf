#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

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

// Numbers assigned to keys holding texts are kept as numbers until a read:
// whatever happens to the store in between, every reader sees the text of
// the last value written to each key.
TEST(MemoryPrefStoreTest, AssignedNumbersReadAsTheirTextAfterAnyChange) {
  const std::string kNone = "<none>";
  struct Case {
    const char* name;
    std::function<void(MemoryPrefStore&)> change;
    std::map<std::string, std::string> expected;  // kNone: no text there
  };
  const std::vector<Case> cases = {
      {"nothing", [](MemoryPrefStore&) {}, {{"Coin", "2.5"}, {"Coin_Total", "1E+20"}}},
      {"assigned again",
       [](MemoryPrefStore& s) {
         s.AssignGeneral("Coin", 12345.678, 15);
         s.AssignGeneral("Coin", 4, 15);
       },
       {{"Coin", "4"}, {"Coin_Total", "1E+20"}}},
      {"read, then assigned again",
       [](MemoryPrefStore& s) {
         (void)s.GetString("Coin");
         s.AssignGeneral("Coin", 0.1, 15);
       },
       {{"Coin", "0.1"}, {"Coin_Total", "1E+20"}}},
      {"text written over", [](MemoryPrefStore& s) { s.AssignString("Coin", "x"); },
       {{"Coin", "x"}, {"Coin_Total", "1E+20"}}},
      {"string set over", [](MemoryPrefStore& s) { s.SetString("Coin_Total", "y"); },
       {{"Coin", "2.5"}, {"Coin_Total", "y"}}},
      {"kind changed",
       [](MemoryPrefStore& s) {
         s.SetInt("Coin", 7);
         s.SetFloat("Coin_Total", 1.5F);
       },
       {{"Coin", kNone}, {"Coin_Total", kNone}}},
      {"key deleted", [](MemoryPrefStore& s) { s.DeleteKey("Coin"); }, {{"Coin", kNone}, {"Coin_Total", "1E+20"}}},
      {"other key deleted", [](MemoryPrefStore& s) { s.DeleteKey("Gem"); },
       {{"Coin", "2.5"}, {"Coin_Total", "1E+20"}, {"Gem", kNone}}},
      {"all deleted, then assigned",
       [](MemoryPrefStore& s) {
         s.DeleteAll();
         s.AssignGeneral("Coin", 3, 15);
       },
       {{"Coin", "3"}, {"Coin_Total", kNone}}},
      {"a third key assigned",
       [](MemoryPrefStore& s) {
         s.AssignGeneral("Gem", -5, 15);
         s.AssignGeneral("Coin_Total", 1e-7, 15);
         s.AssignGeneral("Gem", 6, 15);
       },
       {{"Coin", "2.5"}, {"Coin_Total", "1E-07"}, {"Gem", "6"}}},
      {"a new key assigned", [](MemoryPrefStore& s) { s.AssignGeneral("New", 8, 15); },
       {{"Coin", "2.5"}, {"Coin_Total", "1E+20"}, {"New", "8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int reader = 0; reader < 3; ++reader) {
      WatchedStore store;
      store.AssignString("Coin", "0");
      store.AssignString("Coin_Total", "0");
      store.AssignString("Gem", "0");
      store.AssignGeneral("Coin", 2.5, 15);
      store.AssignGeneral("Coin_Total", 1e20, 15);
      c.change(store);
      for (const auto& [key, text] : c.expected) {
        SCOPED_TRACE(key);
        if (reader == 0) {
          EXPECT_EQ(store.GetString(key, kNone), text);
        } else {
          // The map and a copy of the store, each the first reader.
          const MemoryPrefStore copy = store;
          const PrefMap& values = reader == 1 ? store.Values() : copy.Values();
          const auto it = values.find(key);
          const std::string* held = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
          EXPECT_EQ(held ? *held : kNone, text);
        }
      }
    }
  }
}

// A store that keeps the number still reports every write as it happens.
TEST(MemoryPrefStoreTest, AssignedNumbersAreReportedAsWritten) {
  WatchedStore store;
  store.AssignGeneral("Coin", 1, 15);
  store.AssignGeneral("Coin", 2, 15);
  store.AssignGeneral("Coin", 2, 15);
  EXPECT_EQ(store.writes, 3);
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

  // Numbers not written as text yet go with the copy, and stay with each store.
  store.AssignGeneral("Coin", 4, 15);
  copy = store;
  store.AssignGeneral("Coin", 5, 15);
  copy.AssignGeneral("Coin", 6, 15);
  MemoryPrefStore third = copy;
  copy.AssignGeneral("Coin", 7, 15);
  EXPECT_EQ(store.GetString("Coin"), "5");
  EXPECT_EQ(copy.GetString("Coin"), "7");
  EXPECT_EQ(third.GetString("Coin"), "6");
}

}  // namespace
}  // namespace engine
