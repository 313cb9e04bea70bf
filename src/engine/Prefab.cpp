/*
 * Runs a template's shared factory to build object trees, and keeps a map from path to template
 * whose lookups return copies, so a Prefab already found still works after its path is
 * unregistered or replaced.
 */
#include "engine/Prefab.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/StaticReset.h"

namespace engine {

std::string Prefab::name() const {
  const std::size_t slash = mPath.find_last_of('/');
  // "fx/Coin" gives "Coin"; a path ending in a slash gives an empty name.
  return slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
  if (!*this) return nullptr;
  GameObject* root = (*mFactory)(parent);
  // A name the factory gave the root is kept.
  if (root != nullptr && root->name().empty()) root->SetName(name());
  return root;
}

namespace Prefabs {
namespace {
std::map<std::string, Prefab>& Registry() { return ResettableStatic<std::map<std::string, Prefab>>(); }
}  // namespace

void Register(const std::string& path, PrefabFactory factory) {
  // An empty factory is stored too; its Prefab tests false and instantiates to null.
  Registry().insert_or_assign(path, Prefab(path, std::move(factory)));
}

void Unregister(const std::string& path) { Registry().erase(path); }

Prefab Find(const std::string& path) {
  const auto it = Registry().find(path);
  return it == Registry().end() ? Prefab() : it->second;
}
}  // namespace Prefabs

}  // namespace engine
