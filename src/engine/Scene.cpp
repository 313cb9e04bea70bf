#include "engine/Scene.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Update order: lower execution order first, then creation order.
bool RunsBefore(const Component* a, int order, InstanceId id) {
  if (a->ExecutionOrder() != order) return a->ExecutionOrder() < order;
  return a->GetInstanceId() < id;
}

}  // namespace

Scene::~Scene() { Clear(); }

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
  mObjects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  GameObject* object = mObjects.back().get();
  object->mScene = this;
  mRoots.push_back(object);
  if (parent != nullptr) object->SetParent(parent);
  return object;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (const auto& object : mObjects) {
    if (object->IsAlive() && object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : mObjects) {
    if (object->IsAlive() && object->activeInHierarchy() && object->CompareTag(tag)) found.push_back(object.get());
  }
  return found;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& object : mObjects) {
    if (object->IsAlive() && object->activeInHierarchy() && object->name() == name) return object.get();
  }
  return nullptr;
}

void Scene::OnComponentAttached(Component* component) {
  mPendingBehaviours.push_back(component);
  mPendingSet.insert(component);
}

void Scene::OnActivated(Component* c) {
  if (!c->IsAlive()) return;
  if (!c->mAwoken) {
    c->mAwoken = true;
    c->Awake();
  }
  if (c->IsAlive() && c->mEnabled && !c->mEnableCalled && c->mGameObject->activeInHierarchy()) {
    c->mEnableCalled = true;
    SetEnabledFlag(c, true);
    c->OnEnable();
  }
}

void Scene::OnDeactivated(Component* c) {
  if (!c->mEnableCalled) return;
  c->mEnableCalled = false;
  SetEnabledFlag(c, false);
  c->OnDisable();
}

void Scene::MarkDestroyed(GameObject* object) {
  object->MarkDestroyRequested();
  for (const auto& c : object->mComponents) c->MarkDestroyRequested();
  for (GameObject* child : object->mChildren) MarkDestroyed(child);
}

void Scene::Destroy(GameObject* object) {
  if (!IsAlive(object)) return;
  MarkDestroyed(object);
  mPendingObjectDestroys.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!IsAlive(component)) return;
  component->MarkDestroyRequested();
  mPendingComponentDestroys.push_back(component);
}

void Scene::TearDown(Component* c) {
  if (c->mTornDown) return;
  c->mTornDown = true;
  OnDeactivated(c);
  if (c->mAwoken) c->OnDestroy();
}

void Scene::DestroyNow(GameObject* object) {
  if (object->mTornDown) return;
  object->mTornDown = true;
  const std::vector<GameObject*> children = object->mChildren;
  for (GameObject* child : children) DestroyNow(child);
  // Index loop: a callback may add components, which go down too.
  for (std::size_t i = 0; i < object->mComponents.size(); ++i) TearDown(object->mComponents[i].get());
  std::erase(object->Siblings(), object);
  object->mParent = nullptr;
  object->ParentChanged();
  // Children put under it by its callbacks are queued for destruction already; they must not point back.
  for (GameObject* late : object->mChildren) {
    late->mParent = nullptr;
    late->ParentChanged();
  }
  object->mChildren.clear();
}

void Scene::FlushDestroyed() {
  while (!mPendingObjectDestroys.empty() || !mPendingComponentDestroys.empty()) {
    const std::vector<Component*> components = std::move(mPendingComponentDestroys);
    mPendingComponentDestroys.clear();
    for (Component* c : components) TearDown(c);

    const std::vector<GameObject*> objects = std::move(mPendingObjectDestroys);
    mPendingObjectDestroys.clear();
    for (GameObject* o : objects) DestroyNow(o);

    // Whatever still refers to the dying objects lets go while their memory is valid.
    if (mBeforeFree) mBeforeFree();

    // Only what was torn down is freed: objects destroyed by the callbacks above wait for the next round.
    const auto gone = [](const Component* c) { return c->mTornDown || c->mGameObject->mTornDown; };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mBehaviours.size(); ++i) {
      if (gone(mBehaviours[i])) continue;
      mBehaviours[kept] = mBehaviours[i];
      mEnabledFlags[kept] = mEnabledFlags[i];
      mUpdateFlags[kept] = mUpdateFlags[i];
      mLateUpdateFlags[kept] = mLateUpdateFlags[i];
      ++kept;
    }
    mBehaviours.resize(kept);
    mEnabledFlags.resize(kept);
    mUpdateFlags.resize(kept);
    mLateUpdateFlags.resize(kept);
    std::erase_if(mPendingBehaviours, [&](const Component* c) {
      if (!gone(c)) return false;
      mPendingSet.erase(c);
      return true;
    });
    // Queued again by the callbacks but already torn down with their object.
    std::erase_if(mPendingComponentDestroys, gone);
    std::erase_if(mPendingObjectDestroys, [](const GameObject* o) { return o->mTornDown; });
    for (const auto& object : mObjects) {
      if (object->mTornDown) {
        // Put under it after its teardown; already queued for destruction themselves.
        for (GameObject* child : object->mChildren) {
          child->mParent = nullptr;
          child->ParentChanged();
        }
        continue;
      }
      if (std::erase_if(object->mComponents, [&](const std::unique_ptr<Component>& c) { return gone(c.get()); }) > 0)
        ++object->mComponentsVersion;
    }
    std::erase_if(mRoots, [](const GameObject* o) { return o->mTornDown; });
    std::erase_if(mObjects, [](const std::unique_ptr<GameObject>& o) { return o->mTornDown; });
  }
}

void Scene::Clear() {
  for (const auto& object : mObjects) {
    if (object->IsAlive() && object->mParent == nullptr) Destroy(object.get());
  }
  FlushDestroyed();
  // Objects whose parent was already destroyed are gone with it; anything left is unreachable.
  mObjects.clear();
  mRoots.clear();
  mBehaviours.clear();
  mEnabledFlags.clear();
  mUpdateFlags.clear();
  mLateUpdateFlags.clear();
  mPendingBehaviours.clear();
  mPendingSet.clear();
}

void Scene::MergePendingBehaviours() {
  for (Component* c : mPendingBehaviours) {
    const auto before = [c](const Component* other) {
      return RunsBefore(other, c->mExecutionOrder, c->GetInstanceId());
    };
    const auto at = std::partition_point(mBehaviours.begin(), mBehaviours.end(), before);
    const auto index = at - mBehaviours.begin();
    mEnabledFlags.insert(mEnabledFlags.begin() + index, 0);
    mUpdateFlags.insert(mUpdateFlags.begin() + index, 0);
    mLateUpdateFlags.insert(mLateUpdateFlags.begin() + index, 0);
    mBehaviours.insert(at, c);
    SetFlagsAt(static_cast<std::size_t>(index), c, c->mEnableCalled);
  }
  mPendingBehaviours.clear();
  // Clearing a hash set wipes its whole bucket array, which keeps the size of
  // the largest batch ever added: only when there is something to clear.
  if (!mPendingSet.empty()) mPendingSet.clear();
}

void Scene::SetEnabledFlag(const Component* c, bool on) {
  const auto before = [c](const Component* other) { return RunsBefore(other, c->mExecutionOrder, c->GetInstanceId()); };
  // Not merged yet: the flag is taken from the component when it is.
  if (mPendingSet.contains(c)) return;
  auto it = std::partition_point(mBehaviours.begin(), mBehaviours.end(), before);
  if (it == mBehaviours.end() || *it != c) {
    // Its execution order changed after it was placed.
    it = std::find(mBehaviours.begin(), mBehaviours.end(), c);
    if (it == mBehaviours.end()) return;
  }
  SetFlagsAt(static_cast<std::size_t>(it - mBehaviours.begin()), c, on);
}

void Scene::SetFlagsAt(std::size_t index, const Component* c, bool on) {
  mEnabledFlags[index] = on ? 1 : 0;
  mUpdateFlags[index] = on && !c->mSkipsUpdate ? 1 : 0;
  mLateUpdateFlags[index] = on && !c->mSkipsLateUpdate ? 1 : 0;
}

template <typename Fn>
void Scene::ForEachBehaviour(const std::vector<unsigned char>& flags, Fn&& fn) {
  MergePendingBehaviours();
  // Behaviours added during the pass wait for the next one.
  const std::size_t count = mBehaviours.size();
  // Whatever is active and enabled between callbacks has had its OnEnable:
  // the others are passed over by their flag.
  for (std::size_t i = 0; i < count && i < flags.size(); ++i) {
    const void* next = std::memchr(flags.data() + i, 1, std::min(count, flags.size()) - i);
    if (next == nullptr) break;
    i = static_cast<std::size_t>(static_cast<const unsigned char*>(next) - flags.data());
    Component* c = mBehaviours[i];
    if (c->IsAlive() && c->isActiveAndEnabled()) fn(c, i);
  }
}

void Scene::LeavePass(std::vector<unsigned char>& flags, std::size_t index, const Component* c) {
  // The list only changes at the start of a pass and in the flush, but a callback may have flushed.
  if (index < mBehaviours.size() && mBehaviours[index] == c) flags[index] = 0;
}

void Scene::RunUpdate() {
  ForEachBehaviour(mUpdateFlags, [this](Component* c, std::size_t i) {
    if (!c->mStarted) {
      c->mStarted = true;
      c->Start();
      if (!c->IsAlive() || !c->isActiveAndEnabled()) return;
    }
    c->Update();
    if (c->mSkipsUpdate) LeavePass(mUpdateFlags, i, c);
  });
}

void Scene::RunLateUpdate() {
  ForEachBehaviour(mLateUpdateFlags, [this](Component* c, std::size_t i) {
    if (!c->mStarted) return;
    c->LateUpdate();
    if (c->mSkipsLateUpdate) LeavePass(mLateUpdateFlags, i, c);
  });
}

void Scene::SendFocus(bool focus) {
  ForEachBehaviour(mEnabledFlags, [focus](Component* c, std::size_t) { c->OnApplicationFocus(focus); });
}

void Scene::SendPause(bool pause) {
  ForEachBehaviour(mEnabledFlags, [pause](Component* c, std::size_t) { c->OnApplicationPause(pause); });
}

void Scene::SendQuit() {
  ForEachBehaviour(mEnabledFlags, [](Component* c, std::size_t) { c->OnApplicationQuit(); });
}

}  // namespace engine
