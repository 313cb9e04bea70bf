#include "engine/GameObject.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace engine {

GameObject::~GameObject() { ++sFreed; }

void GameObject::RefreshActiveInHierarchy() {
  const bool now = mActiveSelf && (mParent == nullptr || mParent->mActiveInHierarchy);
  // Unchanged here means unchanged below: the flags below were in line with this one.
  if (now == mActiveInHierarchy) return;
  mActiveInHierarchy = now;
  if (!now) Gone();
  for (GameObject* child : mChildren) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (mActiveSelf == active) return;
  const bool was = activeInHierarchy();
  mActiveSelf = active;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
  if (!IsAlive()) return;
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < mComponents.size(); ++i) {
    Component* c = mComponents[i].get();
    if (nowActive) {
      mScene->OnActivated(c);
    } else {
      mScene->OnDeactivated(c);
    }
  }
  if (mChildren.empty()) return;
  // A callback may move children out from under this object, which would
  // shift an index loop past the next child, so the walk is over the children
  // as they were. One moved elsewhere is told only if its new place left it
  // in the state being told (a move into the other state was told by the move).
  constexpr std::size_t kInline = 16;
  std::array<GameObject*, kInline> inlineChildren;
  std::vector<GameObject*> manyChildren;
  std::span<GameObject* const> children;
  if (mChildren.size() <= kInline) {
    std::copy(mChildren.begin(), mChildren.end(), inlineChildren.begin());
    children = std::span(inlineChildren.data(), mChildren.size());
  } else {
    manyChildren = mChildren;
    children = manyChildren;
  }
  const std::uint64_t freed = sFreed;
  for (GameObject* child : children) {
    // Once a callback has freed an object, each child is looked up before it is read.
    const bool alive = sFreed == freed ? child->IsAlive() : engine::IsAlive(child);
    if (alive && child->mActiveSelf && child->mActiveInHierarchy == nowActive) child->PropagateActive(nowActive);
  }
}

void GameObject::SetName(std::string name) {
  mName = std::move(name);
  if (mParent != nullptr) mTransform.MarkStale();
}

void GameObject::SetLayerRecursively(int layer) {
  mLayer = layer;
  for (GameObject* child : mChildren) child->SetLayerRecursively(layer);
}

bool GameObject::SetParent(GameObject* parent) { return SetParent(parent, false); }

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == mParent) return true;
  for (GameObject* p = parent; p != nullptr; p = p->mParent) {
    if (p == this) return false;
  }
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  if (worldPositionStays) {
    position = mTransform.position();
    rotation = mTransform.rotation();
    scale = mTransform.lossyScale();
  }
  const bool was = activeInHierarchy();
  LeaveSiblings();
  mParent = parent;
  Siblings().push_back(this);
  if (worldPositionStays) {
    // The local values under the new parent are written in place, so the
    // transform is marked once below rather than once per value: the same
    // sums as SetPosition, SetRotation and SetLocalScale under that parent.
    // Placed before any OnEnable / OnDisable below can look at it.
    Transform& t = mTransform;
    if (parent != nullptr) {
      const Transform& up = parent->mTransform;
      t.mLocalPosition = up.InverseTransformPoint(position);
      t.mLocalRotation = (Inverse(up.rotation()) * rotation).Normalized();
      const Vector3 parentScale = up.lossyScale();
      const auto divide = [](float world, float by, float keep) { return by != 0 ? world / by : keep; };
      const Vector3 local = t.mLocalScale;
      t.mLocalScale = {divide(scale.x, parentScale.x, local.x), divide(scale.y, parentScale.y, local.y),
                       divide(scale.z, parentScale.z, local.z)};
    } else {
      t.mLocalPosition = position;
      t.mLocalRotation = rotation.Normalized();
      t.mLocalScale = scale;
    }
  }
  ParentChanged();
  const bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
  // A destroyed parent takes everything under it, including late arrivals.
  if (parent != nullptr && !parent->IsAlive()) mScene->Destroy(this);
  return true;
}

std::vector<GameObject*>& GameObject::Siblings() const {
  return mParent != nullptr ? mParent->mChildren : mScene->mRoots;
}

void GameObject::MarkDestroyRequested() {
  Object::MarkDestroyRequested();
  Gone();
  if (mParent != nullptr) mTransform.MarkStale();
}

bool GameObject::ComponentDestroysPending(const Scene& scene) { return !scene.mPendingComponentDestroys.empty(); }

void GameObject::LeaveSiblings() {
  // The parent's childrenVersion moves on: one child fewer.
  if (mParent != nullptr) mTransform.MarkStale();
  std::vector<GameObject*>& siblings = Siblings();
  std::uint32_t& leftAt = SiblingsLeftAt();
  if (leftAt < siblings.size() && siblings[leftAt] == this) {
    siblings.erase(siblings.begin() + leftAt);
    return;
  }
  // Searched from both ends at once: pooled objects come and go at the end of
  // a long list (the last taken goes back first), short-lived ones leave from
  // near its start (the oldest goes first).
  std::size_t front = 0;
  std::size_t back = siblings.size();
  while (front < back) {
    if (siblings[--back] == this) {
      siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(back));
      leftAt = static_cast<std::uint32_t>(back);
      return;
    }
    if (front < back && siblings[front] == this) {
      siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(front));
      leftAt = static_cast<std::uint32_t>(front);
      return;
    }
    ++front;
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->mGameObject = this;
  mComponents.push_back(std::move(component));
  ComponentsChanged();
  mScene->OnComponentAttached(raw);
  if (!IsAlive()) mScene->Destroy(raw);  // goes down with its object
  if (activeInHierarchy()) mScene->OnActivated(raw);
}

}  // namespace engine
