// The sweep keeps its orders between passes (the fixed items' only until one
// of them changes): whatever changes, it must pair exactly what a look at
// every pair would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/AxisSweep.h"

namespace engine {
namespace {

struct Item {
  AxisSweep::Span first;
  AxisSweep::Span second;
  bool fixed = false;
  bool present = true;
};

using Pairs = std::set<std::pair<std::size_t, std::size_t>>;

Pairs Swept(AxisSweep& sweep) {
  Pairs found;
  sweep.ForEachOverlap([&found](std::size_t a, std::size_t b) {
    EXPECT_TRUE(found.insert({std::min(a, b), std::max(a, b)}).second) << "paired twice: " << a << " " << b;
  });
  return found;
}

Pairs EveryPair(const std::vector<Item>& items) {
  Pairs found;
  for (std::size_t a = 0; a < items.size(); ++a) {
    for (std::size_t b = a + 1; b < items.size(); ++b) {
      const Item& x = items[a];
      const Item& y = items[b];
      if (!x.present || !y.present || (x.fixed && y.fixed)) continue;
      if (x.first.lo < y.first.hi && y.first.lo < x.first.hi && x.second.lo < y.second.hi &&
          y.second.lo < x.second.hi) {
        found.insert({a, b});
      }
    }
  }
  return found;
}

TEST(AxisSweepTest, PairsWhatEveryPairWouldThroughAnyChange) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-5, 5);
  std::uniform_real_distribution<float> size(0.1F, 2);
  std::uniform_int_distribution<int> change(0, 9);
  const auto spanAt = [&](float c) {
    const float r = size(random);
    return AxisSweep::Span{c - r, c + r};
  };
  std::vector<Item> items(30);
  AxisSweep sweep;
  sweep.Resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = {spanAt(place(random)), spanAt(place(random)), i % 2 == 0, true};
    sweep.Set(i, items[i].first, items[i].second, items[i].fixed);
  }
  for (int pass = 0; pass < 300; ++pass) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      switch (change(random)) {
        case 0:  // a fixed item moves, or a moving one settles where it is
          item.fixed = !item.fixed;
          break;
        case 1:
          item.present = !item.present;
          break;
        case 2:  // moved, fixed or not
          item.first = spanAt(place(random));
          item.second = spanAt(place(random));
          break;
        default:
          if (!item.fixed) {
            const float d = place(random) * 0.05F;
            item.first = {item.first.lo + d, item.first.hi + d};
          }
          break;
      }
      if (!item.present) {
        sweep.Leave(i);
      } else if (item.fixed && change(random) < 5 && sweep.Placed(i)) {
        // Left as it was last given, only marked fixed; the spans must be the same.
        sweep.Set(i, item.first, item.second, true);
        sweep.Fix(i);
      } else {
        sweep.Set(i, item.first, item.second, item.fixed);
      }
    }
    ASSERT_EQ(Swept(sweep), EveryPair(items)) << "pass " << pass;
  }
}

TEST(AxisSweepTest, MoversPassingEachOtherKeepPairingWhatEveryPairWould) {
  // Nothing comes, goes or changes sides: the kept order is sorted again with
  // each pass's spans, as movers on a ring overtake one another and the pins.
  std::vector<Item> items(24);
  AxisSweep sweep;
  sweep.Resize(items.size());
  const auto place = [](float degrees, float radius, float half) {
    const float a = degrees * 0.0174533F;
    const float x = radius * std::cos(a);
    const float z = radius * std::sin(a);
    return std::pair{AxisSweep::Span{x - half, x + half}, AxisSweep::Span{z - half, z + half}};
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool fixed = i % 3 == 0;
    const auto [first, second] = place(15.0F * static_cast<float>(i), 5, fixed ? 0.6F : 0.4F);
    items[i] = {first, second, fixed, true};
    sweep.Set(i, first, second, fixed);
  }
  for (int pass = 0; pass < 200; ++pass) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].fixed) {
        sweep.Fix(i);
        continue;
      }
      // Three speeds, so the order along either axis keeps changing.
      const float degrees =
          15.0F * static_cast<float>(i) + static_cast<float>(pass) * (1.0F + static_cast<float>(i % 3));
      std::tie(items[i].first, items[i].second) = place(degrees, 5, 0.4F);
      sweep.Set(i, items[i].first, items[i].second);
    }
    ASSERT_EQ(Swept(sweep), EveryPair(items)) << "pass " << pass;
  }
}

TEST(AxisSweepTest, FixedItemsOfAnyNumberAndSpanPairAsEveryPairWould) {
  // The fixed items are found through bins over their extent: more than a
  // word of them, spans that give the bins no width or no end, and an item
  // far from the rest, before and after one of them moves.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::size_t fixedCount;
    AxisSweep::Span odd;  // the first fixed item's spans on both axes
  };
  const Case cases[] = {
      {"two words of fixed items", 150, {0, 1}},
      {"a fixed item without width", 3, {2, 2}},
      {"a fixed item without ends", 20, {-kInf, kInf}},
      {"a fixed item reaching past every number", 20, {-3e38F, 3e38F}},
      {"a fixed item far from the rest", 20, {1e30F, 1e30F + 1}},
  };
  for (const Case& c : cases) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-5, 5);
    std::uniform_real_distribution<float> size(0, 1);
    const auto spanAt = [&](float centre) {
      const float r = size(random);
      return AxisSweep::Span{centre - r, centre + r};
    };
    std::vector<Item> items(c.fixedCount + 30);
    for (std::size_t i = 0; i < items.size(); ++i) {
      items[i] = {spanAt(place(random)), spanAt(place(random)), i < c.fixedCount, true};
    }
    items[0].first = c.odd;
    items[0].second = c.odd;
    // A mover reaching everything, and one as thin and far as the odd item.
    items[c.fixedCount] = {{-kInf, kInf}, {-kInf, kInf}, false, true};
    items[c.fixedCount + 1] = {{c.odd.lo, c.odd.lo}, {c.odd.lo, c.odd.lo}, false, true};
    AxisSweep sweep;
    sweep.Resize(items.size());
    for (int pass = 0; pass < 3; ++pass) {
      for (std::size_t i = 0; i < items.size(); ++i) sweep.Set(i, items[i].first, items[i].second, items[i].fixed);
      EXPECT_EQ(Swept(sweep), EveryPair(items)) << c.name << ", pass " << pass;
      // A fixed item moves onto the movers' ground (after the first pass) or
      // onto the odd item's (after the second); the movers move too.
      Item& moved = items[c.fixedCount - 1];
      moved.first = pass == 0 ? spanAt(0) : c.odd;
      moved.second = pass == 0 ? spanAt(0) : c.odd;
      for (std::size_t i = c.fixedCount + 2; i < items.size(); ++i) {
        items[i].first = spanAt(place(random));
        items[i].second = spanAt(place(random));
      }
    }
  }
}

TEST(AxisSweepTest, ANewNumberingForgetsTheOldOrders) {
  AxisSweep sweep;
  sweep.Resize(3);
  sweep.Set(0, {0, 1}, {0, 1}, true);
  sweep.Set(1, {0.5F, 1.5F}, {0, 1});
  sweep.Set(2, {5, 6}, {5, 6}, true);
  EXPECT_EQ(Swept(sweep), (Pairs{{0, 1}}));
  // Same count, other items: every item gives its spans again.
  sweep.Renumber();
  sweep.Set(0, {5, 6}, {5, 6}, true);
  sweep.Set(1, {5.5F, 6.5F}, {5, 6});
  sweep.Set(2, {0, 1}, {0, 1}, true);
  EXPECT_EQ(Swept(sweep), (Pairs{{0, 1}}));
  // A span that is not a number meets nothing.
  sweep.Set(1, {std::numeric_limits<float>::quiet_NaN(), 1}, {5, 6});
  EXPECT_TRUE(Swept(sweep).empty());
}

}  // namespace
}  // namespace engine
