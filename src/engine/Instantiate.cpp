#include "engine/Instantiate.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Transform* CloneMap::Map(Transform* original) const {
  if (original == nullptr) return nullptr;
  return &Map(original->gameObject())->transform();
}

struct InstantiateAccess {
  // Gives `copy` the settings and components of `original` and copies the subtree below it.
  // Nothing is told yet: the copy's root is inactive while this runs.
  static void Fill(const GameObject& original, GameObject* copy, CloneMap& map, std::vector<Component*>& copies) {
    map.Add(&original, copy);
    copy->mTag = original.mTag;
    copy->mLayer = original.mLayer;
    copy->mTransform.mLocalPosition = original.mTransform.mLocalPosition;
    copy->mTransform.mLocalRotation = original.mTransform.mLocalRotation;
    copy->mTransform.mLocalScale = original.mTransform.mLocalScale;
    for (const auto& component : original.mComponents) {
      if (!component->IsAlive()) continue;
      std::unique_ptr<Component> clone = component->Clone();
      if (clone == nullptr) {
        Log::Warning("Instantiate: a component of " + original.name() + " cannot be copied and was left out");
        continue;
      }
      map.Add(component.get(), clone.get());
      copies.push_back(clone.get());
      copy->Attach(std::move(clone));
    }
    for (const GameObject* child : original.mChildren) {
      if (!child->IsAlive()) continue;
      GameObject* childCopy = copy->mScene->CreateGameObject(child->mName, copy);
      childCopy->mActiveSelf = child->mActiveSelf;
      Fill(*child, childCopy, map, copies);
    }
  }

  static void Remap(Component* c, const CloneMap& map) { c->RemapReferences(map); }
};

GameObject* Instantiate(const GameObject& original, GameObject* parent, bool instantiateInWorldSpace) {
  if (!original.IsAlive()) return nullptr;
  // Built as an inactive root, so nothing wakes before the tree is complete, and a
  // parent inside the original's own subtree does not get the copy copied into itself.
  GameObject* copy = original.scene().CreateGameObject(original.name() + "(Clone)");
  copy->SetActive(false);
  CloneMap map;
  std::vector<Component*> copies;
  InstantiateAccess::Fill(original, copy, map, copies);
  if (instantiateInWorldSpace) {
    copy->transform().SetPosition(original.transform().position());
    copy->transform().SetRotation(original.transform().rotation());
    copy->transform().SetLocalScale(original.transform().lossyScale());
  }
  copy->SetParent(parent, instantiateInWorldSpace);
  for (Component* c : copies) InstantiateAccess::Remap(c, map);
  copy->SetActive(original.activeSelf());
  return copy;
}

}  // namespace engine
