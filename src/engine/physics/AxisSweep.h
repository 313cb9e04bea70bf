#pragma once
// Sort and sweep: finds the pairs of items whose boxes overlap on two world
// axes without looking at every pair. Items are sorted along the first axis
// and swept there; the second only filters. The order is kept from one pass
// to the next, when it has changed little, so sorting again is an insertion
// sort over an almost sorted list.

#include <cstddef>
#include <cstdint>
#include <limits>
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
    mSpans[item] = {first.lo, first.hi, second.lo, second.hi, static_cast<std::uint32_t>(item), fixed};
  }
  // An item that takes no part in this sweep.
  void Leave(std::size_t item) { mSpans[item] = {kNone, -kNone, kNone, -kNone, static_cast<std::uint32_t>(item), true}; }

  // Calls visit(a, b) once for every pair of items, not both fixed, whose
  // spans overlap on both axes (ends that only touch do not), in no
  // particular order of the two.
  template <typename Visit>
  void ForEachOverlap(Visit&& visit) {
    Sort();
    const std::size_t n = mOrder.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Entry& a = mOrder[k];
      for (std::size_t m = k + 1; m < n && mOrder[m].lo < a.hi; ++m) {
        const Entry& b = mOrder[m];
        if (b.lo2 < a.hi2 && a.lo2 < b.hi2 && !(a.fixed && b.fixed)) visit(a.item, b.item);
      }
    }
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
  };
  void Sort();

  std::vector<Entry> mSpans;  // by item
  std::vector<Entry> mOrder;  // by lo along the first axis, as of the last sweep
};

}  // namespace engine
