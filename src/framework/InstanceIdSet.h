#pragma once
// A set of instance ids for lists that ask "is this one of mine?" on every
// add and remove: open addressing in one array, so an insert, a lookup or an
// erase is a few probes with no allocation once the set has grown.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace pinloop {

class InstanceIdSet {
 public:
  // False when it was there already. Id 0 (no object) is never held.
  bool Insert(engine::InstanceId id);
  // False when it was not there.
  bool Erase(engine::InstanceId id);
  bool Contains(engine::InstanceId id) const;
  void Clear();
  std::size_t Size() const { return mSize; }

 private:
  std::size_t Home(engine::InstanceId id) const {
    // Fibonacci hashing: ids are mostly consecutive, the top bits spread them.
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ULL) >> mShift);
  }
  // The slot holding id, or the empty one where the probe for it ended.
  std::size_t Probe(engine::InstanceId id) const;
  void Grow();

  std::vector<engine::InstanceId> mSlots;  // 0 = empty; the size is a power of two
  std::size_t mSize = 0;
  int mShift = 64;
};

}  // namespace pinloop
