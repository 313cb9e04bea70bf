#include "framework/InstanceIdSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace pinloop {
namespace {

TEST(InstanceIdSetTest, AddsAndRemovesEachIdOnceAndNeverHoldsZero) {
  InstanceIdSet ids;
  EXPECT_FALSE(ids.Contains(7));
  EXPECT_FALSE(ids.Erase(7));
  EXPECT_TRUE(ids.Insert(7));
  EXPECT_FALSE(ids.Insert(7));
  EXPECT_FALSE(ids.Insert(0));
  EXPECT_FALSE(ids.Contains(0));
  EXPECT_TRUE(ids.Contains(7));
  EXPECT_EQ(ids.Size(), 1U);
  EXPECT_TRUE(ids.Erase(7));
  EXPECT_FALSE(ids.Erase(7));
  EXPECT_FALSE(ids.Contains(7));
  ids.Insert(3);
  ids.Clear();
  EXPECT_FALSE(ids.Contains(3));
  EXPECT_EQ(ids.Size(), 0U);
  EXPECT_TRUE(ids.Insert(3));
}

// Removals from the middle of a run of probes must leave every other id
// findable: checked against a plain set through growth, long runs of
// neighbouring ids and runs that wrap past the end of the table.
TEST(InstanceIdSetTest, AgreesWithAPlainSetThroughRandomAddsAndRemoves) {
  std::mt19937_64 random(12345);
  for (const std::uint64_t spread : {40ULL, 400ULL, 1ULL << 40}) {
    InstanceIdSet ids;
    std::set<std::uint64_t> model;
    for (int step = 0; step < 20000; ++step) {
      const std::uint64_t id = 1 + random() % spread;
      if (random() % 3 == 0) {
        ASSERT_EQ(ids.Erase(id), model.erase(id) == 1) << "step " << step;
      } else {
        ASSERT_EQ(ids.Insert(id), model.insert(id).second) << "step " << step;
      }
      ASSERT_EQ(ids.Size(), model.size());
      const std::uint64_t probe = 1 + random() % spread;
      ASSERT_EQ(ids.Contains(probe), model.contains(probe)) << "step " << step;
    }
    for (const std::uint64_t id : model) ASSERT_TRUE(ids.Contains(id));
  }
}

}  // namespace
}  // namespace pinloop
