#pragma once
// A scene object: a name, an active flag, a tag and layer, a transform with
// its place in the hierarchy, and a list of components. Objects are created
// and destroyed through the Scene, which owns them; copies of a tree are made
// with Instantiate.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
struct InstantiateAccess;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Transform& transform() { return mTransform; }
  const Transform& transform() const { return mTransform; }
  Scene& scene() const { return *mScene; }

  const std::string& name() const { return mName; }
  // A new name changes what a search by name among the parent's children finds (its childrenVersion).
  void SetName(std::string name);

  const std::string& tag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return mTag == tag; }
  int layer() const { return mLayer; }
  void SetLayer(int layer) { mLayer = layer; }
  // This object and everything below it.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const { return mActiveInHierarchy; }
  void SetActive(bool active);

  GameObject* parent() const { return mParent; }
  const std::vector<GameObject*>& children() const { return mChildren; }
  // Null makes it a root object. A parent inside its own subtree is refused.
  // This form keeps the local placement (the object moves with the parent).
  bool SetParent(GameObject* parent);
  // With worldPositionStays the world placement is kept instead.
  bool SetParent(GameObject* parent, bool worldPositionStays);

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
      if (auto* typed = ComponentAs<T>(c.get()); typed && typed->IsAlive()) return typed;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }

  // This object first, then its descendants depth first; objects inactive
  // in the hierarchy are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const GameObject* child : mChildren) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its parents up to the root.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o != nullptr; o = o->mParent) {
      if (!o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }
  // Changes whenever a component is added to this object or removed from its
  // list, so a reader may keep what it found among them under this number.
  std::uint64_t componentsVersion() const { return mComponentsVersion; }
  // Marks this object and every object above it as watched: from then on a
  // new parent or a component added or removed at any of them moves
  // ancestryVersion on. The mark stays (a spare move costs a reader one
  // search), so while ancestryVersion stays, what a reader found at and above
  // a watched object still holds without a walk to the root.
  void WatchAncestry() const {
    for (const GameObject* o = this; o != nullptr; o = o->mParent) o->mAncestryWatched = true;
  }
  static std::uint64_t ancestryVersion() { return sAncestryVersion; }

 private:
  friend class Scene;
  friend class Transform;
  friend class RoutineHost;
  friend struct InstantiateAccess;
  explicit GameObject(std::string name) : mName(std::move(name)) {}
  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool nowActive);
  // For the routine host, which finishes the sleeping routines of owners that
  // went: moves on whenever an object owning one stops being active in the
  // hierarchy or has its destruction asked, so while it stays the host need
  // not ask each owner.
  static std::uint64_t goneVersion() { return sGoneVersion; }
  // A component alone with its destruction asked and not yet done: the other
  // way an owner goes, which goneVersion does not show.
  static bool ComponentDestroysPending(const Scene& scene);
  void Gone() {
    if (mSleepingRoutines > 0) ++sGoneVersion;
  }
  // Brings mActiveInHierarchy of this object and those below it in line with
  // the active flags and parents; called at once by whatever changes either.
  void RefreshActiveInHierarchy();
  void ComponentsChanged() {
    ++mComponentsVersion;
    if (mAncestryWatched) ++sAncestryVersion;
  }
  // After mParent changed: what is kept from the parent is made again.
  void ParentChanged() {
    if (mAncestryWatched) ++sAncestryVersion;
    RefreshActiveInHierarchy();
    mTransform.MarkStale();
  }
  // Hides Object's: the scene marks every object it destroys through this, and
  // a child on its way out changes what the parent's readers derived from its
  // children (childrenVersion), as leaving does.
  void MarkDestroyRequested();
  // The list the object has its sibling place in: the parent's children or the scene's roots.
  std::vector<GameObject*>& Siblings() const;
  // Where the last object to leave that list was: only a guess, checked before use.
  std::uint32_t& SiblingsLeftAt() const { return mParent != nullptr ? mParent->mChildLeftAt : sRootLeftAt; }
  // Takes the object out of that list, keeping the others' order.
  void LeaveSiblings();

  template <typename T>
  void CollectComponents(std::vector<T*>& found) const {
    for (const auto& c : mComponents) {
      if (auto* typed = ComponentAs<T>(c.get()); typed && typed->IsAlive()) found.push_back(typed);
    }
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return;
    CollectComponents(found);
    for (const GameObject* child : mChildren) child->CollectInChildren(found, includeInactive);
  }

  std::string mName;
  std::string mTag = "Untagged";
  int mLayer = 0;
  bool mActiveSelf = true;
  // Own flag and every ancestor's, kept so the frame passes and routine checks
  // need not walk up the hierarchy.
  bool mActiveInHierarchy = true;
  bool mTornDown = false;  // destroyed; freed at the end of the flush
  GameObject* mParent = nullptr;
  std::vector<GameObject*> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
  std::uint64_t mComponentsVersion = 0;
  // Set by WatchAncestry, never cleared.
  mutable bool mAncestryWatched = false;
  // Routines owned by a component here that are waiting, not running (kept by the routine host).
  std::uint32_t mSleepingRoutines = 0;
  // Short-lived objects leave a list oldest first, and the next oldest has
  // then moved into the place the last one left: the first place looked at.
  std::uint32_t mChildLeftAt = 0;
  static inline std::uint32_t sRootLeftAt = 0;  // the same for root lists; a guess, so never reset
  // Objects freed so far, so a walk can tell that the pointers it holds are still objects.
  static inline std::uint64_t sFreed = 0;  // never reset
  // Never reset: readers compare it for equality only, and a number coming
  // back after a reset could match a reader's stale one.
  static inline std::uint64_t sGoneVersion = 0;
  static inline std::uint64_t sAncestryVersion = 0;  // never reset either
  Scene* mScene = nullptr;
  Transform mTransform{this};
};

inline Transform& Component::transform() const { return mGameObject->transform(); }

}  // namespace engine
