#include "engine/Object.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct ObjectRegistry {
  std::unordered_map<InstanceId, Object*> live;
  std::unordered_set<const Object*> addresses;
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
  r.live.emplace(mInstanceId, this);
  r.addresses.insert(this);
  mSlot = r.TakeSlot(this, mInstanceId);
}

Object::~Object() {
  ObjectRegistry& r = ObjectRegistry::Get();
  r.live.erase(mInstanceId);
  r.addresses.erase(this);
  r.FreeSlot(mSlot);
}

bool IsAlive(const Object* object) {
  return object != nullptr && ObjectRegistry::Get().addresses.contains(object) && object->IsAlive();
}

Object* Object::FindById(InstanceId id) {
  const auto& live = ObjectRegistry::Get().live;
  const auto it = live.find(id);
  if (it == live.end() || it->second->mDestroyRequested) return nullptr;
  return it->second;
}

}  // namespace engine
