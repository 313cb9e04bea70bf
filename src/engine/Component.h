#pragma once
// A behaviour attached to a scene object, with the usual life cycle:
// Awake when it first becomes active, OnEnable / OnDisable with its active
// state, Start before its first Update, Update and LateUpdate each frame,
// OnDestroy when it is destroyed (at the end of the frame).

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/Object.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;
struct InstantiateAccess;

class Component : public Object {
 public:
  ~Component() override;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return mGameObject; }
  // Inline, defined with GameObject: components read it on every move.
  inline Transform& transform() const;
  const std::string& name() const;

  // A copy for Instantiate, not yet attached; null when the class cannot be
  // copied (Instantiate then leaves it out). Derive from ComponentOf<T> to
  // get one.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Update order: lower first; equal orders run in creation order.
  int ExecutionOrder() const { return mExecutionOrder; }

 protected:
  Component() = default;
  // A copy carries the settings (enabled, execution order), not the life-cycle state.
  Component(const Component& other) : Object(other), mExecutionOrder(other.mExecutionOrder), mEnabled(other.mEnabled) {}
  void SetExecutionOrder(int order) { mExecutionOrder = order; }

  // Called on a copy made by Instantiate once the whole tree is copied and
  // before any Awake: a copy still points where the original pointed, and
  // can move its references into the new tree with map.Map(pointer).
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults take the component out of the pass, so a class that does
  // not override them costs nothing per frame after its first one.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*pause*/) {}
  virtual void OnApplicationQuit() {}

  // A class whose Update / LateUpdate has work only now and then leaves that
  // pass while it has none and joins it again when some comes; it keeps its
  // place in the order. One that leaves the update pass before its first
  // still gets its Start there.
  void SetWantsUpdate(bool wants);
  void SetWantsLateUpdate(bool wants);

 private:
  friend class GameObject;
  friend class Scene;
  friend struct InstantiateAccess;

  GameObject* mGameObject = nullptr;
  int mExecutionOrder = 0;
  bool mEnabled = true;
  bool mAwoken = false;
  bool mStarted = false;
  bool mEnableCalled = false;  // OnEnable ran and OnDisable has not
  bool mTornDown = false;      // OnDisable / OnDestroy done; freed at the end of the flush
  bool mSkipsUpdate = false;      // its class does not override Update, or it has no work there now
  bool mSkipsLateUpdate = false;  // the same for LateUpdate
  // The scene's bookkeeping: attached but not yet placed in the update order;
  // in the Update / LateUpdate lists; the order it was placed under (its place
  // stays when the order changes later).
  bool mMergePending = false;
  bool mInUpdateList = false;
  bool mInLateUpdateList = false;
  int mPlacedOrder = 0;
};

// The component as a T (a class it derives from, or an interface it also
// implements), or null: what dynamic_cast<T*> gives. Lookups by type pass
// over many components that are not a T, and a failed dynamic_cast walks the
// class tree comparing type names; whether a class is a T never changes, so
// it is worked out once per class.
template <typename T>
T* ComponentAs(Component* c) {
  const std::type_info* type = &typeid(*c);
  // A component has a single Component base, so the way down to a class
  // derived from it is the plain cast; interfaces need the search.
  constexpr bool kDerived = std::is_base_of_v<Component, T>;
  if constexpr (kDerived) {
    // Most lookups find the class itself: no table and no walk. Compared by
    // address, as a name comparison would cost every other class a string
    // compare; a type with a second type_info goes the long way, as before.
    if (type == &typeid(T)) return static_cast<T*>(c);
  }
  static std::unordered_map<const std::type_info*, bool> isA;
  const auto [it, added] = isA.try_emplace(type, false);
  if (added) it->second = dynamic_cast<T*>(c) != nullptr;
  if (!it->second) return nullptr;
  if constexpr (kDerived) {
    return static_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);
  }
}

// Base that makes a component copyable by Instantiate through its copy
// constructor: `class Spinner : public engine::ComponentOf<Spinner> { ... };`,
// or with another base `ComponentOf<MyWindow, BaseWindow>`.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  using Base::Base;
};

}  // namespace engine
