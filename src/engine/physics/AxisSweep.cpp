#include "engine/physics/AxisSweep.h"

namespace engine {

void AxisSweep::Resize(std::size_t count) {
  if (count == mOrder.size()) return;
  mSpans.resize(count);
  for (std::size_t i = 0; i < count; ++i) Leave(i);
  Renumber();
}

void AxisSweep::Renumber() {
  mOrder.resize(mSpans.size());
  for (std::size_t i = 0; i < mOrder.size(); ++i) mOrder[i].item = static_cast<std::uint32_t>(i);
}

void AxisSweep::Sort() {
  for (Entry& e : mOrder) e = mSpans[e.item];
  for (std::size_t k = 1; k < mOrder.size(); ++k) {
    const Entry e = mOrder[k];
    std::size_t m = k;
    for (; m > 0 && e.lo < mOrder[m - 1].lo; --m) mOrder[m] = mOrder[m - 1];
    mOrder[m] = e;
  }
}

}  // namespace engine
