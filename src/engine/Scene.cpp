#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Update order: lower execution order first, then creation order.
bool RunsBefore(const Component* a, int order, InstanceId id) {
  if (a->ExecutionOrder() != order) return a->ExecutionOrder() < order;
  return a->GetInstanceId() < id;
}

bool KeyBefore(int order, InstanceId id, int otherOrder, InstanceId otherId) {
  if (order != otherOrder) return order < otherOrder;
  return id < otherId;
}

bool Runnable(const Component* c) { return c->IsAlive() && c->enabled() && c->gameObject()->activeInHierarchy(); }

// Behaviours and their objects lie scattered in memory: the next ones' are
// asked for while the current callback runs, instead of waited for after it.
void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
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
  component->mMergePending = true;
}

// Inline: pooled objects turn many components on and off, and most of them
// take neither pass, so nothing changes in the lists.
inline void Scene::SyncPassLists(Component* c) {
  const bool on = c->mEnableCalled;
  // Not started yet: the update pass is where Start runs.
  const bool update = on && (!c->mSkipsUpdate || !c->mStarted);
  const bool late = on && !c->mSkipsLateUpdate;
  if (update != c->mInUpdateList) SetInList(mUpdateList, c->mInUpdateList, c, update);
  if (late != c->mInLateUpdateList) SetInList(mLateUpdateList, c->mInLateUpdateList, c, late);
}

void Scene::SetEnabledFlag(Component* c) {
  // Not merged yet: the lists take it from the component when it is.
  if (c->mMergePending) return;
  SyncPassLists(c);
}

void Scene::OnActivated(Component* c) {
  if (!c->IsAlive()) return;
  if (!c->mAwoken) {
    c->mAwoken = true;
    c->Awake();
  }
  if (c->IsAlive() && c->mEnabled && !c->mEnableCalled && c->mGameObject->activeInHierarchy()) {
    c->mEnableCalled = true;
    SetEnabledFlag(c);
    c->OnEnable();
  }
}

void Scene::OnDeactivated(Component* c) {
  if (!c->mEnableCalled) return;
  c->mEnableCalled = false;
  SetEnabledFlag(c);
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
  object->LeaveSiblings();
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
    std::erase_if(mBehaviours, gone);
    for (PassList* list : {&mUpdateList, &mLateUpdateList}) {
      // Turned off as they were torn down; any left would point to freed memory.
      for (PassEntry& e : list->entries) {
        if (e.component != nullptr && gone(e.component)) {
          e.component = nullptr;
          ++list->vacant;
        }
      }
      Compact(*list);
    }
    std::erase_if(mPendingBehaviours, gone);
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
        object->ComponentsChanged();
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
  for (PassList* list : {&mUpdateList, &mLateUpdateList}) {
    list->entries.clear();
    list->vacant = 0;
    ++list->version;
  }
  mPendingBehaviours.clear();
}

void Scene::MergePendingBehaviours() {
  for (Component* c : mPendingBehaviours) {
    c->mPlacedOrder = c->mExecutionOrder;
    const auto before = [c](const Component* other) {
      return RunsBefore(other, c->mExecutionOrder, c->GetInstanceId());
    };
    mBehaviours.insert(std::partition_point(mBehaviours.begin(), mBehaviours.end(), before), c);
    c->mMergePending = false;
    SyncPassLists(c);
  }
  mPendingBehaviours.clear();
}

void Scene::SetInList(PassList& list, bool& member, Component* c, bool want) {
  if (member == want) return;
  member = want;
  const int order = c->mPlacedOrder;
  const InstanceId id = c->GetInstanceId();
  const auto at = std::partition_point(list.entries.begin(), list.entries.end(),
                                       [&](const PassEntry& e) { return KeyBefore(e.order, e.id, order, id); });
  // Ids are unique: an entry with its id is its own, in use or kept vacant.
  const bool placed = at != list.entries.end() && at->id == id;
  if (!want) {
    // Left vacant rather than erased: nothing moves under a running pass, and a
    // pass that drops many behaviours at once does not shift the list for each.
    if (placed && at->component == c) {
      at->component = nullptr;
      ++list.vacant;
    }
  } else if (placed) {
    at->component = c;
    --list.vacant;
  } else {
    list.entries.insert(at, PassEntry{order, id, c});
    ++list.version;
  }
}

void Scene::Compact(PassList& list) {
  if (list.vacant == 0) return;
  std::erase_if(list.entries, [](const PassEntry& e) { return e.component == nullptr; });
  list.vacant = 0;
  ++list.version;
}

template <typename Fn>
void Scene::ForEachInList(PassList& list, Fn&& fn) {
  if (!mPendingBehaviours.empty()) MergePendingBehaviours();
  Compact(list);
  // Whatever is active and enabled between callbacks has had its OnEnable and
  // is in the list; a behaviour added to it by a callback runs in this pass
  // when its place is still ahead. Behaviours attached during the pass wait
  // for the next one.
  // The converse holds too: an entry's behaviour had its OnEnable and not its
  // OnDisable, and every way of turning it or its object off that is not a
  // destruction calls OnDisable (which takes it out) before returning. So an
  // entry needs only the destruction check, not a read of its object.
  // Every insertion or removal of entries moves the version, so the entries'
  // place and count are read again only then; taking one out in place leaves
  // them as they are.
  std::uint64_t seen = list.version;
  const PassEntry* at = list.entries.data();
  const PassEntry* end = at + list.entries.size();
  while (at != end) {
    const PassEntry& entry = *at++;
    Component* c = entry.component;
    // A null (vacant) component is harmless to prefetch: the hint never faults.
    if (at != end) Prefetch(at->component);
    if (c == nullptr || !c->IsAlive()) continue;
    const int order = entry.order;
    const InstanceId id = entry.id;
    fn(c);
    if (list.version == seen) continue;
    // The list changed under the callback: go on after the one just visited.
    seen = list.version;
    const PassEntry* first = list.entries.data();
    end = first + list.entries.size();
    at = std::partition_point(first, end, [&](const PassEntry& e) { return !KeyBefore(order, id, e.order, e.id); });
  }
}

template <typename Fn>
void Scene::ForEachEnabled(Fn&& fn) {
  MergePendingBehaviours();
  // Behaviours added during the pass wait for the next one.
  const std::size_t count = mBehaviours.size();
  // A callback may have flushed destroyed ones: the list is read again each time.
  for (std::size_t i = 0; i < count && i < mBehaviours.size(); ++i) {
    Component* c = mBehaviours[i];
    if (c->mEnableCalled && Runnable(c)) fn(c);
  }
}

void Scene::RunUpdate() {
  ForEachInList(mUpdateList, [this](Component* c) {
    if (!c->mStarted) {
      c->mStarted = true;
      c->Start();
      if (!Runnable(c)) return;
      // It left the pass before its first one and stayed only for this Start.
      if (c->mSkipsUpdate) {
        SetInList(mUpdateList, c->mInUpdateList, c, false);
        return;
      }
    }
    // One that leaves the pass in its Update (SetWantsUpdate) is out of the list already.
    c->Update();
  });
}

void Scene::RunLateUpdate() {
  ForEachInList(mLateUpdateList, [this](Component* c) {
    if (!c->mStarted) return;
    c->LateUpdate();
  });
}

void Scene::SendFocus(bool focus) {
  ForEachEnabled([focus](Component* c) { c->OnApplicationFocus(focus); });
}

void Scene::SendPause(bool pause) {
  ForEachEnabled([pause](Component* c) { c->OnApplicationPause(pause); });
}

void Scene::SendQuit() {
  ForEachEnabled([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
