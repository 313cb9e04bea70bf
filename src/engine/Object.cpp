#include "engine/Object.h"

#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

struct Registry {
  std::unordered_map<InstanceId, Object*> live;
  std::unordered_set<const Object*> addresses;
  InstanceId next = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : mInstanceId(TheRegistry().next++) {
  TheRegistry().live.emplace(mInstanceId, this);
  TheRegistry().addresses.insert(this);
}

Object::~Object() {
  TheRegistry().live.erase(mInstanceId);
  TheRegistry().addresses.erase(this);
}

bool IsAlive(const Object* object) {
  return object != nullptr && TheRegistry().addresses.contains(object) && object->IsAlive();
}

Object* Object::FindById(InstanceId id) {
  const auto& live = TheRegistry().live;
  const auto it = live.find(id);
  if (it == live.end() || it->second->mDestroyRequested) return nullptr;
  return it->second;
}

}  // namespace engine
