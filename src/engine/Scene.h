#pragma once
// Owner of every scene object. Destruction is asked for at any time and done
// at the end of the frame; from the request on, the object counts as gone.

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Finishes every pending destruction now.
  void FlushDestroyed();
  // Destroys every object at once (end of a run).
  void Clear();

  // The first live component of type T on an object active in the hierarchy,
  // in creation order of the objects.
  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& object : mObjects) {
      if (!object->IsAlive() || !object->activeInHierarchy()) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : mObjects) {
      if (!object->IsAlive() || !object->activeInHierarchy()) continue;
      for (const auto& c : object->components()) {
        if (auto* typed = ComponentAs<T>(c.get()); typed && typed->IsAlive()) found.push_back(typed);
      }
    }
    return found;
  }

  GameObject* Find(const std::string& name) const;
  // Active objects only, in creation order.
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return mObjects; }
  // Objects without a parent, in sibling order.
  const std::vector<GameObject*>& RootObjects() const { return mRoots; }

  // Frame passes, run by Engine::Tick.
  void RunUpdate();
  void RunLateUpdate();
  void SendFocus(bool focus);
  void SendPause(bool pause);
  void SendQuit();

  // Runs during FlushDestroyed after the destroy callbacks and before the memory
  // is freed; the engine stops the routines of the dying components here.
  void SetBeforeFree(std::function<void()> hook) { mBeforeFree = std::move(hook); }

  // Called by GameObject / Component as their state changes.
  void OnComponentAttached(Component* component);
  void OnActivated(Component* component);
  void OnDeactivated(Component* component);

 private:
  friend class GameObject;
  void MergePendingBehaviours();
  void SetEnabledFlag(const Component* component, bool on);
  void SetFlagsAt(std::size_t index, const Component* component, bool on);
  void LeavePass(std::vector<unsigned char>& flags, std::size_t index, const Component* component);
  void MarkDestroyed(GameObject* object);
  void DestroyNow(GameObject* object);
  void TearDown(Component* component);
  template <typename Fn>
  void ForEachBehaviour(const std::vector<unsigned char>& flags, Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> mObjects;
  std::vector<GameObject*> mRoots;
  std::vector<Component*> mBehaviours;  // update order
  // One for each of mBehaviours, in step with it: its OnEnable ran and its
  // OnDisable has not. Most behaviours sit on inactive objects (pools, hidden
  // views); the passes scan these flags instead of visiting each behaviour.
  std::vector<unsigned char> mEnabledFlags;
  // The same, cleared for a behaviour whose class was found not to override
  // Update (LateUpdate) the first time the pass called it.
  std::vector<unsigned char> mUpdateFlags;
  std::vector<unsigned char> mLateUpdateFlags;
  std::vector<Component*> mPendingBehaviours;
  std::unordered_set<const Component*> mPendingSet;  // the same, to look up
  std::vector<GameObject*> mPendingObjectDestroys;
  std::vector<Component*> mPendingComponentDestroys;
  std::function<void()> mBeforeFree;
};

}  // namespace engine
