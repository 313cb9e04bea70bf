#pragma once
// Sort and sweep: finds the pairs of items whose boxes overlap on two world
// axes without looking at every pair. Items are sorted along the first axis
// and swept there; the second only filters. The order is kept from one pass
// to the next, when it has changed little, so sorting again is an insertion
// sort over an almost sorted list. Fixed items (the pins) are kept in an order
// of their own, sorted again only when one of them changes, and swept against
// the moving ones only: two fixed items are never paired.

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
    // Moving against fixed: each pair is met from the one of the two that starts first.
    const std::size_t f = mFixed.size();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < f) {
      if (mMoving[i].lo < mFixed[j].lo) {
        const Entry& a = mMoving[i++];
        for (std::size_t m = j; m < f && mFixed[m].lo < a.hi; ++m) {
          const Entry& b = mFixed[m];
          if (b.lo2 < a.hi2 && a.lo2 < b.hi2) visit(a.item, b.item);
        }
      } else {
        const Entry& a = mFixed[j++];
        for (std::size_t m = i; m < n && mMoving[m].lo < a.hi; ++m) {
          const Entry& b = mMoving[m];
          if (b.lo2 < a.hi2 && a.lo2 < b.hi2) visit(a.item, b.item);
        }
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
    bool present;  // given spans for this sweep
  };
  void Sort();

  std::vector<Entry> mSpans;   // by item
  std::vector<Entry> mMoving;  // the items not fixed, by lo along the first axis, as of the last sweep
  std::vector<Entry> mFixed;   // the fixed ones, the same way
  bool mFixedChanged = true;   // a fixed item came, went or changed: mFixed is sorted again
  bool mMovingChanged = true;  // an item came or went: mMoving is gathered again
};

}  // namespace engine
