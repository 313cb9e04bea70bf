#pragma once
// Copies of scene object trees, as made from templates (window and model
// blueprints, pooled objects).

#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

// From the objects of a copied tree to their copies, for
// Component::RemapReferences. Anything outside the tree maps to itself, so a
// reference to a shared object (a manager, a camera) stays as it was.
class CloneMap {
 public:
  template <typename T>
  T* Map(T* original) const {
    if (original == nullptr) return nullptr;
    const auto it = mCopies.find(original);
    return it == mCopies.end() ? original : static_cast<T*>(it->second);
  }
  template <typename T>
  Handle<T> Map(Handle<T> original) const {
    return Handle<T>(Map(original.Get()));
  }
  Transform* Map(Transform* original) const;

  void Add(const Object* original, Object* copy) { mCopies[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> mCopies;
};

// A deep copy of `original` and everything below it, with copies of their
// components, under `parent` (null: a root object). The copy's root is named
// original's name + "(Clone)"; the objects below keep their names. It keeps
// the local placement of the original unless instantiateInWorldSpace, which
// keeps its world placement. Components whose class cannot be copied (see
// ComponentOf) are left out with a warning. Awake and OnEnable of the copies
// run once the whole tree exists, when the copy is active in the hierarchy.
// Null when the original is destroyed.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                        bool instantiateInWorldSpace = false);

}  // namespace engine
