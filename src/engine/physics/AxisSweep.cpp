#include "engine/physics/AxisSweep.h"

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

}  // namespace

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
      InsertionSort(mFixed);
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
