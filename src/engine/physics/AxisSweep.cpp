#include "engine/physics/AxisSweep.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Each entry is taken as `fresh` gives it when its turn comes: the entries
// from k on are still the order's old ones until then.
template <typename Entry, typename Fresh>
void InsertionSort(std::vector<Entry>& order, Fresh fresh) {
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Entry e = fresh(order[k]);
    std::size_t m = k;
    for (; m > 0 && e.lo < order[m - 1].lo; --m) order[m] = order[m - 1];
    order[m] = e;
  }
}

template <typename Entry>
void InsertionSort(std::vector<Entry>& order) {
  InsertionSort(order, [](const Entry& e) { return e; });
}

// Bins about as wide as half the most common fixed item, so a mover's span
// touches a few and meets few fixed items it does not overlap.
constexpr int kMostBins = 64;
constexpr float kBinsPerWidth = 2;

using Lanes = float __attribute__((vector_size(16)));
using LaneInts = std::int32_t __attribute__((vector_size(16)));

template <typename Entry>
Lanes EndsOf(const Entry& e) {
  return Lanes{e.lo, e.hi, e.lo2, e.hi2};
}

// The bins of the ends {lo, hi, lo2, hi2}: monotonic in each, so spans that
// overlap touch a bin in common; values past either end of the bins fall in
// the end ones, and so does an infinite end times a scale of 0 (not a number).
template <typename Bins>
LaneInts BinsOf(Lanes ends, const Bins& bins) {
  const Lanes t = (ends - bins.origin) * bins.scale;
  const Lanes low = t > Lanes{} ? t : Lanes{};
  return __builtin_convertvector(low < bins.last ? low : bins.last, LaneInts);
}

// The fixed items in bins from..to of one word's sets.
std::uint64_t Near(const std::uint64_t* set, std::int32_t from, std::int32_t to) {
  std::uint64_t near = set[from] | set[to];
  for (std::int32_t b = from + 1; b < to; ++b) near |= set[b];
  return near;
}

// Spans a and b overlap on both axes when b's near ends {lo, -hi, lo2, -hi2}
// are all below a's far ones {hi, -lo, hi2, -lo2}: the four tests in one.
template <typename Entry>
Lanes NearEnds(const Entry& b) {
  return Lanes{b.lo, -b.hi, b.lo2, -b.hi2};
}
Lanes FarEnds(Lanes ends) { return __builtin_shufflevector(ends, ends, 1, 0, 3, 2) * Lanes{1, -1, 1, -1}; }
bool AllBelow(Lanes nearEnds, Lanes farEnds) {
  const LaneInts below = nearEnds < farEnds;
  std::uint64_t halves[2];
  std::memcpy(halves, &below, sizeof halves);
  return (halves[0] & halves[1]) == ~std::uint64_t{0};
}

}  // namespace

void AxisSweep::FindNearFixed() {
  mNearFixed.clear();
  // With a constant count of words the loops over them fold away.
  if (mBins.words == 1) {
    FindNearFixed(1);
  } else {
    FindNearFixed(mBins.words);
  }
}

// Only the fixed items in the bins a mover's spans touch on both axes, which
// are few, instead of every fixed item along the first.
[[gnu::always_inline]] inline void AxisSweep::FindNearFixed(std::size_t words) {
  const FixedBins& bins = mBins;
  const std::uint64_t* const sets1 = bins.sets[0].data();
  const std::uint64_t* const sets2 = bins.sets[1].data();
  const Lanes* const fixedEnds = bins.ends.data();
  for (const Entry& a : mMoving) {
    const Lanes ends = EndsOf(a);
    const LaneInts at = BinsOf(ends, bins);
    const Lanes far = FarEnds(ends);
    for (std::size_t word = 0; word < words; ++word) {
      std::uint64_t near = Near(sets1 + word * bins.count[0], at[0], at[1]) &
                           Near(sets2 + word * bins.count[1], at[2], at[3]);
      for (; near != 0; near &= near - 1) {
        const std::size_t b = word * 64 + static_cast<std::size_t>(std::countr_zero(near));
        if (AllBelow(fixedEnds[b], far)) mNearFixed.emplace_back(a.item, mFixed[b].item);
      }
    }
  }
}

void AxisSweep::MakeBins() {
  FixedBins& bins = mBins;
  bins.words = (mFixed.size() + 63) / 64;
  bins.ends.clear();
  for (const Entry& e : mFixed) bins.ends.push_back(NearEnds(e));
  std::vector<float> widths;
  widths.reserve(mFixed.size());
  for (int axis = 0; axis < 2; ++axis) {
    const auto lo = axis == 0 ? &Entry::lo : &Entry::lo2;
    const auto hi = axis == 0 ? &Entry::hi : &Entry::hi2;
    float from = kNone;
    float to = -kNone;
    widths.clear();
    for (const Entry& e : mFixed) {
      from = std::min(from, e.*lo);
      to = std::max(to, e.*hi);
      widths.push_back(e.*hi - e.*lo);
    }
    const float range = to - from;
    int count = 1;
    float scale = 0;  // one bin for all, also for spans too wide for numbers
    if (std::isfinite(range) && range > 0) {
      const auto middle = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2);
      std::nth_element(widths.begin(), middle, widths.end());
      const float across = kBinsPerWidth * range / *middle;  // infinite for a width of 0
      count = across >= kMostBins ? kMostBins : std::max(1, static_cast<int>(across));
      scale = static_cast<float>(count) / range;
      if (!std::isfinite(scale)) {
        count = 1;
        scale = 0;
      }
    }
    const float origin = std::isfinite(from) ? from : 0;
    const auto last = static_cast<float>(count - 1);
    for (int end = 2 * axis; end < 2 * axis + 2; ++end) {
      bins.origin[end] = origin;
      bins.scale[end] = scale;
      bins.last[end] = last;
    }
    bins.count[axis] = static_cast<std::size_t>(count);
    bins.sets[axis].assign(bins.words * bins.count[axis], 0);
  }
  for (std::size_t i = 0; i < mFixed.size(); ++i) {
    const LaneInts at = BinsOf(EndsOf(mFixed[i]), bins);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    for (int axis = 0; axis < 2; ++axis) {
      std::uint64_t* set = bins.sets[axis].data() + (i / 64) * bins.count[axis];
      for (std::int32_t b = at[2 * axis]; b <= at[2 * axis + 1]; ++b) set[b] |= bit;
    }
  }
}

void AxisSweep::Resize(std::size_t count) {
  if (count == mSpans.size()) return;
  mSpans.resize(count);
  for (std::size_t i = 0; i < count; ++i) Leave(i);
  Renumber();
}

void AxisSweep::Renumber() {
  mMoving.clear();
  mFixed.clear();
  mFixedChanged = true;
  mMovingChanged = true;
}

void AxisSweep::Sort() {
  if (mFixedChanged || mMovingChanged) {
    // Items came, went or changed sides: gather both orders again, the moving one in its last order.
    std::vector<Entry> lastMoving;
    lastMoving.swap(mMoving);
    for (const Entry& e : lastMoving) {
      const Entry& now = mSpans[e.item];
      if (now.present && !now.fixed) mMoving.push_back(now);
    }
    std::vector<bool> kept(mSpans.size(), false);
    for (const Entry& e : mMoving) kept[e.item] = true;
    for (const Entry& e : mSpans) {
      if (e.present && !e.fixed && !kept[e.item]) mMoving.push_back(e);
    }
    if (mFixedChanged) {
      mFixed.clear();
      for (const Entry& e : mSpans) {
        if (e.present && e.fixed) mFixed.push_back(e);
      }
      MakeBins();
    }
    mFixedChanged = false;
    mMovingChanged = false;
    InsertionSort(mMoving);
    return;
  }
  // The same items in their last order, each with its spans of this sweep.
  InsertionSort(mMoving, [this](const Entry& e) { return mSpans[e.item]; });
}

}  // namespace engine
