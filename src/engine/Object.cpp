#include "engine/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {

// Keys (addresses, ids; never 0) to slots, with open addressing and linear
// probing: a lookup reads one or two neighbouring cells of one array instead
// of chasing a node per entry, which matters for the checks made every frame.
class KeyTable {
 public:
  const std::uint32_t* Find(std::uint64_t key) const {
    if (mCells.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      const Cell& cell = mCells[i];
      if (cell.key == key) return &cell.value;
      if (cell.key == 0) return nullptr;
    }
  }

  // The key is not in the table yet.
  void Insert(std::uint64_t key, std::uint32_t value) {
    if ((mCount + 1) * 2 > mCells.size()) Grow();
    std::size_t i = Home(key);
    while (mCells[i].key != 0) i = (i + 1) & Mask();
    mCells[i] = {key, value};
    ++mCount;
  }

  void Erase(std::uint64_t key) {
    if (mCells.empty()) return;
    std::size_t hole = Home(key);
    while (mCells[hole].key != key) {
      if (mCells[hole].key == 0) return;
      hole = (hole + 1) & Mask();
    }
    // Later cells of the run move back into the hole when it lies on their way
    // from their home, so no search stops early at an empty cell.
    for (std::size_t j = (hole + 1) & Mask(); mCells[j].key != 0; j = (j + 1) & Mask()) {
      const std::size_t home = Home(mCells[j].key);
      if (((j - home) & Mask()) >= ((j - hole) & Mask())) {
        mCells[hole] = mCells[j];
        hole = j;
      }
    }
    mCells[hole] = {};
    --mCount;
  }

 private:
  struct Cell {
    std::uint64_t key = 0;
    std::uint32_t value = 0;
  };
  std::size_t Mask() const { return mCells.size() - 1; }
  std::size_t Home(std::uint64_t key) const {
    // Fibonacci hashing: the high bits of the product mix every bit of the key.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> mShift);
  }
  void Grow() {
    std::vector<Cell> old = std::move(mCells);
    const std::size_t size = old.empty() ? 1024 : old.size() * 2;
    mCells.assign(size, Cell{});
    mShift = 64;
    for (std::size_t n = size; n > 1; n /= 2) --mShift;
    mCount = 0;
    for (const Cell& cell : old) {
      if (cell.key != 0) Insert(cell.key, cell.value);
    }
  }

  std::vector<Cell> mCells;  // a power of two in size, at most half full
  std::size_t mCount = 0;
  int mShift = 64;
};

std::uint64_t AddressKey(const Object* object) { return reinterpret_cast<std::uintptr_t>(object); }

}  // namespace

struct ObjectRegistry {
  KeyTable ids;        // the id of every object in memory, to its slot
  KeyTable addresses;  // the same by address
  std::vector<detail::ObjectSlot> slots;
  std::vector<std::uint32_t> freeSlots;
  InstanceId next = 1;

  // Lives for the process: objects held by other statics may go after everything else.
  static ObjectRegistry& Get() {
    static auto* registry = new ObjectRegistry();
    return *registry;
  }

  std::uint32_t TakeSlot(Object* object, InstanceId id) {
    std::uint32_t slot = 0;
    if (freeSlots.empty()) {
      slot = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
      Object::sSlots = slots.data();
      Object::sSlotCount = static_cast<std::uint32_t>(slots.size());
    } else {
      slot = freeSlots.back();
      freeSlots.pop_back();
    }
    slots[slot] = {object, id};
    return slot;
  }

  void FreeSlot(std::uint32_t slot) {
    slots[slot] = {};
    freeSlots.push_back(slot);
  }
};

Object::Object() : mInstanceId(ObjectRegistry::Get().next++) {
  ObjectRegistry& r = ObjectRegistry::Get();
  mSlot = r.TakeSlot(this, mInstanceId);
  r.ids.Insert(mInstanceId, mSlot);
  r.addresses.Insert(AddressKey(this), mSlot);
}

Object::~Object() {
  ObjectRegistry& r = ObjectRegistry::Get();
  r.ids.Erase(mInstanceId);
  r.addresses.Erase(AddressKey(this));
  r.FreeSlot(mSlot);
}

bool IsAlive(const Object* object) {
  return object != nullptr && ObjectRegistry::Get().addresses.Find(AddressKey(object)) != nullptr &&
         object->IsAlive();
}

Object* Object::FindById(InstanceId id) {
  if (id == 0) return nullptr;
  const std::uint32_t* slot = ObjectRegistry::Get().ids.Find(id);
  // A slot's live id is cleared when destruction is asked for.
  return slot != nullptr ? FindInSlot(id, *slot) : nullptr;
}

}  // namespace engine
