#include "engine/Object.h"

#include <unordered_map>

namespace engine {
namespace {

struct Registry {
  std::unordered_map<InstanceId, Object*> live;
  InstanceId next = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : mInstanceId(TheRegistry().next++) { TheRegistry().live.emplace(mInstanceId, this); }

Object::~Object() { TheRegistry().live.erase(mInstanceId); }

Object* Object::FindById(InstanceId id) {
  const auto& live = TheRegistry().live;
  const auto it = live.find(id);
  if (it == live.end() || it->second->mDestroyRequested) return nullptr;
  return it->second;
}

}  // namespace engine
