#include "framework/InstanceIdSet.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace pinloop {

std::size_t InstanceIdSet::Probe(engine::InstanceId id) const {
  const std::size_t mask = mSlots.size() - 1;
  std::size_t at = Home(id);
  while (mSlots[at] != 0 && mSlots[at] != id) at = (at + 1) & mask;
  return at;
}

bool InstanceIdSet::Insert(engine::InstanceId id) {
  if (id == 0) return false;
  // At most half full: probes stay short.
  if (2 * (mSize + 1) > mSlots.size()) Grow();
  const std::size_t at = Probe(id);
  if (mSlots[at] == id) return false;
  mSlots[at] = id;
  ++mSize;
  return true;
}

bool InstanceIdSet::Contains(engine::InstanceId id) const {
  return id != 0 && !mSlots.empty() && mSlots[Probe(id)] == id;
}

bool InstanceIdSet::Erase(engine::InstanceId id) {
  if (id == 0 || mSlots.empty()) return false;
  const std::size_t mask = mSlots.size() - 1;
  std::size_t hole = Probe(id);
  if (mSlots[hole] != id) return false;
  // Later ids of the same run move back into the hole when their home is not
  // between the hole and them, so every probe still reaches its id without
  // passing an empty slot.
  for (std::size_t at = (hole + 1) & mask; mSlots[at] != 0; at = (at + 1) & mask) {
    const std::size_t home = Home(mSlots[at]);
    if (((at - home) & mask) >= ((at - hole) & mask)) {
      mSlots[hole] = mSlots[at];
      hole = at;
    }
  }
  mSlots[hole] = 0;
  --mSize;
  return true;
}

void InstanceIdSet::Clear() {
  std::fill(mSlots.begin(), mSlots.end(), 0);
  mSize = 0;
}

void InstanceIdSet::Grow() {
  std::vector<engine::InstanceId> old = std::move(mSlots);
  const std::size_t size = std::max<std::size_t>(16, 2 * old.size());
  mSlots.assign(size, 0);
  mShift = 64 - std::countr_zero(size);
  for (const engine::InstanceId id : old) {
    if (id != 0) mSlots[Probe(id)] = id;
  }
}

}  // namespace pinloop
