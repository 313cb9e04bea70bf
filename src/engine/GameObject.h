#pragma once
// A scene object: a name, an active flag, a tag and layer, a place in the
// hierarchy and a list of components. Objects are created and destroyed
// through the Scene, which owns them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }

  const std::string& tag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return mTag == tag; }
  int layer() const { return mLayer; }
  void SetLayer(int layer) { mLayer = layer; }

  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return mParent; }
  const std::vector<GameObject*>& children() const { return mChildren; }
  // Null makes it a root object. A parent inside its own subtree is refused.
  bool SetParent(GameObject* parent);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : mComponents) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && typed->IsAlive()) return typed;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

 private:
  friend class Scene;
  explicit GameObject(std::string name) : mName(std::move(name)) {}
  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool nowActive);

  std::string mName;
  std::string mTag = "Untagged";
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mTornDown = false;  // destroyed; freed at the end of the flush
  GameObject* mParent = nullptr;
  std::vector<GameObject*> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace engine
