#include "engine/Object.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  InstanceId id = 0;  // 0 while free
};

struct Registry {
  std::unordered_map<InstanceId, Object*> live;
  std::unordered_set<const Object*> addresses;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  InstanceId next = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : mInstanceId(TheRegistry().next++) {
  Registry& r = TheRegistry();
  r.live.emplace(mInstanceId, this);
  r.addresses.insert(this);
  if (r.freeSlots.empty()) {
    mSlot = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  } else {
    mSlot = r.freeSlots.back();
    r.freeSlots.pop_back();
  }
  r.slots[mSlot] = {this, mInstanceId};
}

Object::~Object() {
  Registry& r = TheRegistry();
  r.live.erase(mInstanceId);
  r.addresses.erase(this);
  r.slots[mSlot] = {};
  r.freeSlots.push_back(mSlot);
}

bool IsAlive(const Object* object) {
  return object != nullptr && TheRegistry().addresses.contains(object) && object->IsAlive();
}

Object* Object::FindInSlot(InstanceId id, std::uint32_t slot) {
  const std::vector<Slot>& slots = TheRegistry().slots;
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  if (s.id != id || s.object->mDestroyRequested) return nullptr;
  return s.object;
}

Object* Object::FindById(InstanceId id) {
  const auto& live = TheRegistry().live;
  const auto it = live.find(id);
  if (it == live.end() || it->second->mDestroyRequested) return nullptr;
  return it->second;
}

}  // namespace engine
