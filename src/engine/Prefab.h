#pragma once
// Templates of scene-object trees (models, window templates, effects), found
// by the resource path the game code uses. A template is a factory that
// builds a fresh tree each time it is instantiated; the object pool and the
// window manager keep what they built and reuse it.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Builds the tree under `parent` (null: a root object) and returns its root.
using PrefabFactory = std::function<GameObject*(GameObject* parent)>;

class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string path, PrefabFactory factory)
      : mPath(std::move(path)), mFactory(std::make_shared<PrefabFactory>(std::move(factory))) {}

  const std::string& path() const { return mPath; }
  // The last element of the path: the name of the objects it builds.
  std::string name() const;
  explicit operator bool() const { return mFactory && *mFactory; }

  // A new tree, named after the template. Null for an empty template.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  std::string mPath;
  std::shared_ptr<PrefabFactory> mFactory;
};

namespace Prefabs {
// The game registers its templates at start-up; a second registration of a
// path replaces the first.
void Register(const std::string& path, PrefabFactory factory);
void Unregister(const std::string& path);
// An empty Prefab when nothing is registered under the path.
Prefab Find(const std::string& path);
}  // namespace Prefabs

}  // namespace engine
