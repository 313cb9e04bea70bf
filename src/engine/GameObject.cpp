#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->mParent) {
    if (!o->mActiveSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (mActiveSelf == active) return;
  const bool was = activeInHierarchy();
  mActiveSelf = active;
  const bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
  if (!IsAlive()) return;
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < mComponents.size(); ++i) {
    Component* c = mComponents[i].get();
    if (nowActive) {
      CurrentScene().OnActivated(c);
    } else {
      CurrentScene().OnDeactivated(c);
    }
  }
  for (std::size_t i = 0; i < mChildren.size(); ++i) {
    if (mChildren[i]->mActiveSelf) mChildren[i]->PropagateActive(nowActive);
  }
}

bool GameObject::SetParent(GameObject* parent) {
  if (parent == mParent) return true;
  for (GameObject* p = parent; p != nullptr; p = p->mParent) {
    if (p == this) return false;
  }
  const bool was = activeInHierarchy();
  if (mParent != nullptr) std::erase(mParent->mChildren, this);
  mParent = parent;
  if (parent != nullptr) parent->mChildren.push_back(this);
  const bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
  // A destroyed parent takes everything under it, including late arrivals.
  if (parent != nullptr && !parent->IsAlive()) CurrentScene().Destroy(this);
  return true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->mGameObject = this;
  mComponents.push_back(std::move(component));
  CurrentScene().OnComponentAttached(raw);
  if (!IsAlive()) CurrentScene().Destroy(raw);  // goes down with its object
  if (activeInHierarchy()) CurrentScene().OnActivated(raw);
}

}  // namespace engine
