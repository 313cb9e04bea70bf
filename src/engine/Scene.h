#pragma once
// Owner of every scene object. Destruction is asked for at any time and done
// at the end of the frame; from the request on, the object counts as gone.

#include <cstdint>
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
  // A behaviour changed which per-frame passes it takes.
  void OnPassesChanged(Component* component) { SetEnabledFlag(component); }

 private:
  friend class GameObject;
  // A behaviour in one pass's list, with the key it is ordered by, so a
  // lookup in the list reads nothing but the list.
  struct PassEntry {
    int order;
    InstanceId id;
    Component* component;  // null: taken out, its place kept until the list is compacted
  };
  struct PassList {
    std::vector<PassEntry> entries;  // update order
    std::size_t vacant = 0;          // entries taken out
    std::uint64_t version = 0;       // changes whenever entries move
  };
  void MergePendingBehaviours();
  void SetEnabledFlag(Component* component);
  void SyncPassLists(Component* component);
  static void SetInList(PassList& list, bool& member, Component* component, bool want);
  static void Compact(PassList& list);
  void MarkDestroyed(GameObject* object);
  void DestroyNow(GameObject* object);
  void TearDown(Component* component);
  template <typename Fn>
  void ForEachInList(PassList& list, Fn&& fn);
  template <typename Fn>
  void ForEachEnabled(Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> mObjects;
  std::vector<GameObject*> mRoots;
  std::vector<Component*> mBehaviours;  // update order
  // The behaviours whose OnEnable ran and whose OnDisable has not, and which
  // take the pass: their class overrides Update (LateUpdate) and they have not
  // left it for want of work (SetWantsUpdate / SetWantsLateUpdate); one not
  // started yet stays in the update list for its Start. Most behaviours sit
  // on inactive objects (pools, hidden views) or need neither pass: the
  // passes walk these short lists.
  PassList mUpdateList;
  PassList mLateUpdateList;
  std::vector<Component*> mPendingBehaviours;
  std::vector<GameObject*> mPendingObjectDestroys;
  std::vector<Component*> mPendingComponentDestroys;
  std::function<void()> mBeforeFree;
};

}  // namespace engine
