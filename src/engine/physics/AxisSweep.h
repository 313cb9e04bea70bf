#pragma once
// Sort and sweep: finds the pairs of items whose boxes overlap on two world
// axes without looking at every pair. Items are sorted along the first axis
// and swept there; the second only filters. The order is kept from one pass
// to the next, when it has changed little, so sorting again is an insertion
// sort over an almost sorted list. Fixed items (the pins) are never paired
// with each other; a moving item meets them through bins over the fixed
// items along both axes, made again only when one of them changes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

class AxisSweep {
 public:
  struct Span {
    float lo = 0;
    float hi = 0;
  };

  // Items are numbered 0..count-1 and give their spans with Set before each
  // sweep. A new count, or Renumber, starts the order afresh.
  void Resize(std::size_t count);
  void Renumber();

  // The closed spans of an item on the two axes; one that is not a number
  // meets nothing. Two fixed items are not paired: what they have is known.
  void Set(std::size_t item, Span first, Span second, bool fixed = false) {
    // A NaN left in the order would end the sweep of the items before it.
    if (!(first.lo <= first.hi) || !(second.lo <= second.hi)) {
      Leave(item);
      return;
    }
    Entry& e = mSpans[item];
    if ((fixed || e.fixed) &&
        (!e.present || e.fixed != fixed || e.lo != first.lo || e.hi != first.hi || e.lo2 != second.lo ||
         e.hi2 != second.hi)) {
      mFixedChanged = true;
    }
    if (!e.present) mMovingChanged = true;
    e = {first.lo, first.hi, second.lo, second.hi, static_cast<std::uint32_t>(item), fixed, true};
  }
  // The item keeps the spans it was last given and is fixed from now on.
  void Fix(std::size_t item) {
    Entry& e = mSpans[item];
    if (e.present && !e.fixed) {
      e.fixed = true;
      mFixedChanged = true;
    }
  }
  // Whether Fix can keep the item's spans: it has some.
  bool Placed(std::size_t item) const { return mSpans[item].present; }
  // An item that takes no part in this sweep.
  void Leave(std::size_t item) {
    Entry& e = mSpans[item];
    if (e.present) (e.fixed ? mFixedChanged : mMovingChanged) = true;
    e = {kNone, -kNone, kNone, -kNone, static_cast<std::uint32_t>(item), true, false};
  }

  // Calls visit(a, b) once for every pair of items, not both fixed, whose
  // spans overlap on both axes (ends that only touch do not), in no
  // particular order of the two.
  template <typename Visit>
  void ForEachOverlap(Visit&& visit) {
    Sort();
    const std::size_t n = mMoving.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Entry& a = mMoving[k];
      for (std::size_t m = k + 1; m < n && mMoving[m].lo < a.hi; ++m) {
        const Entry& b = mMoving[m];
        if (b.lo2 < a.hi2 && a.lo2 < b.hi2) visit(a.item, b.item);
      }
    }
    // Moving against fixed: gathered apart from the visits, in a loop that
    // keeps its state in registers.
    FindNearFixed();
    for (const auto& [a, b] : mNearFixed) visit(a, b);
  }

 private:
  static constexpr float kNone = std::numeric_limits<float>::infinity();
  struct Entry {
    float lo;
    float hi;
    float lo2;
    float hi2;
    std::uint32_t item;
    bool fixed;
    bool present;  // given spans for this sweep
  };
  using Lanes = float __attribute__((vector_size(16)));
  // Bins along both axes over the fixed items: each bin's set has one bit for
  // each fixed item whose span touches it, by its place in mFixed.
  struct FixedBins {
    // For the ends {lo, hi, lo2, hi2} of a span: where the bins of its axis
    // start, how many there are to a unit, and the last one.
    Lanes origin{};
    Lanes scale{};
    Lanes last{};
    std::size_t words = 0;  // of bits in each bin's set
    std::size_t count[2] = {};
    std::vector<std::uint64_t> sets[2];  // for each axis, word by word, bin by bin
    std::vector<Lanes> ends;             // of each fixed item, as the overlap test takes them
  };
  void Sort();
  void FindNearFixed();
  void FindNearFixed(std::size_t words);
  void MakeBins();

  std::vector<Entry> mSpans;   // by item
  std::vector<Entry> mMoving;  // the items not fixed, by lo along the first axis, as of the last sweep
  std::vector<Entry> mFixed;   // the fixed ones, in the order of their numbers
  FixedBins mBins;
  // The pairs of moving and fixed items of this sweep, kept for the storage.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> mNearFixed;
  bool mFixedChanged = true;   // a fixed item came, went or changed: mFixed and its bins are made again
  bool mMovingChanged = true;  // an item came or went: mMoving is gathered again
};

}  // namespace engine
