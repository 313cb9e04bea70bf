/*
 * Hands out scene objects by model path and takes them back for reuse. A request first tries the
 * idle list under the object's name, then a loaded template, then a search by path; Recycle files
 * the object under its current name again. Tokens let frequent callers reach a model's idle list
 * without rebuilding names. Those shortcuts keep raw pointers into poolDic, and the mClears
 * counter tells them when Clear has made the pointers stale.
 */
#include "ui/ObjectPool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace pinloop {

namespace {
constexpr const char* kClone = "(Clone)";

// For example "fx/Coin" gives "Coin", and a path without a slash is returned whole. Paths that end
// in the same segment therefore share one template and one idle list.
std::string LastSegment(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void ObjectPool::Init() {
  if (poolTrans) return;
  poolTrans = engine::CreateGameObject("Pool");
}

void ObjectPool::RegPrefab(const engine::Prefab& prefab) {
  if (!prefab) {
    engine::Log::Info("ObjectPool RegPrefab null prefab");
    return;
  }
  const std::string name = prefab.name();
  engine::Log::Info(engine::Format("ObjectPool RegPrefab {0} {1}", name, prefab.path()));
  // emplace keeps a template already held under this name, so a second registration does not
  // replace the first.
  GODic.emplace(name, prefab);
  mMissing.erase(prefab.path());
}

engine::GameObject* ObjectPool::Get(const std::string& name, engine::Transform* parentTrans, bool isResetPos) {
  return GetGO(name, parentTrans != nullptr ? parentTrans : GetTrans(), isResetPos);
}

engine::GameObject* ObjectPool::Get(const std::string& path, const std::string& name, engine::Transform* parentTrans,
                                    bool isResetPos) {
  return GetGO(path + "/" + name, parentTrans != nullptr ? parentTrans : GetTrans(), isResetPos);
}

// Expects the object's name with "(Clone)", not the model name, since that is how Recycle files
// it.
engine::GameObject* ObjectPool::TakeIdle(const std::string& name) {
  const auto it = poolDic.find(name);
  return it != poolDic.end() ? TakeIdle(it->second) : nullptr;
}

// Takes from the back, so the object recycled last goes out first; handles of destroyed objects
// are dropped on the way.
engine::GameObject* ObjectPool::TakeIdle(std::vector<engine::Handle<engine::GameObject>>& idle) {
  while (!idle.empty()) {
    engine::GameObject* o = idle.back().Get();
    idle.pop_back();
    if (o != nullptr) return o;
  }
  return nullptr;
}

// For "fx/Coin" the template key is "Coin" and the idle list is "Coin(Clone)". A failed load
// returns null and records the full path, while templates are kept by the short key.
engine::GameObject* ObjectPool::GetGO(const std::string& path, engine::Transform* parentTrans, bool isResetPos) {
  const std::string key = LastSegment(path);
  const std::string name = key + kClone;
  if (engine::GameObject* o = TakeIdle(name)) return Reuse(o, name, parentTrans, isResetPos);
  engine::GameObject* parent = parentTrans != nullptr ? parentTrans->gameObject() : nullptr;
  auto found = GODic.find(key);
  if (found == GODic.end()) {
    // A model that could not be loaded is remembered as missing: no search on
    // every request, and never an empty template instantiated.
    engine::Prefab prefab = mMissing.contains(path) ? engine::Prefab() : engine::Prefabs::Find(path);
    if (!prefab) {
      mMissing.insert(path);
      engine::Log::Error("Failed Load Prefab from " + path);
      return nullptr;
    }
    found = GODic.emplace(key, std::move(prefab)).first;
  }
  engine::GameObject* o = found->second.Instantiate(parent);
  if (o == nullptr) return nullptr;
  // Recycle files an object by its name, so without this a new object would not return to the list
  // searched above.
  o->SetName(name);
  if (isResetPos) {
    o->transform().SetLocalPosition(engine::Vector3::Zero());
    o->transform().SetLocalRotation(engine::Quaternion::Identity());
  }
  o->SetActive(true);
  return o;
}

engine::GameObject* ObjectPool::Reuse(engine::GameObject* o, const std::string& name, engine::Transform* parentTrans,
                                      bool isResetPos) {
  // The move keeps the world placement, so the local reset below has to come after it. Only
  // position and rotation are reset; a scale changed by the last user stays.
  o->SetParent(parentTrans != nullptr ? parentTrans->gameObject() : nullptr, true);
  if (o->name() != name) o->SetName(name);
  if (isResetPos) {
    o->transform().SetLocalPosition(engine::Vector3::Zero());
    o->transform().SetLocalRotation(engine::Quaternion::Identity());
  }
  o->SetActive(true);
  return o;
}

// Counts from 1, so a new token of 0 does not match the first pool's serial.
std::uint64_t ObjectPool::NextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// A token holds the pool's serial in its upper 32 bits and the index into mModels in its lower 32:
// serial 1 and index 2 give 4294967298. The path is compared too, so a token used with another
// path is remade. The returned reference lasts only until another new path makes mModels grow.
ObjectPool::Model& ObjectPool::ModelOf(std::uint64_t& token, const std::string& path) {
  const std::uint64_t index = token & 0xffffffffU;
  if (token >> 32 == (mSerial & 0xffffffffU) && index < mModels.size() && mModels[index].path == path) {
    return mModels[index];
  }
  // The index is the size before the push_back below, so the map and the vector have to grow
  // together.
  auto [at, added] = mModelIndex.try_emplace(path, static_cast<std::uint32_t>(mModels.size()));
  if (added) mModels.push_back(Model{path, LastSegment(path) + kClone});
  token = (mSerial & 0xffffffffU) << 32 | at->second;
  return mModels[at->second];
}

// The pointer can be kept because a std::map does not move its values when others are added. A
// null result is searched again on each call, since the first Recycle of the model may have
// created the list meanwhile.
std::vector<engine::Handle<engine::GameObject>>* ObjectPool::IdleOf(Model& model) {
  if (model.idle == nullptr || model.clears != mClears) {
    const auto it = poolDic.find(model.name);
    model.idle = it != poolDic.end() ? &it->second : nullptr;
    model.clears = mClears;
  }
  return model.idle;
}

engine::GameObject* ObjectPool::GetGO(std::uint64_t& token, const std::string& path, engine::Transform* parentTrans,
                                      bool isResetPos) {
  Model& model = ModelOf(token, path);
  if (auto* idle = IdleOf(model)) {
    if (engine::GameObject* o = TakeIdle(*idle)) return Reuse(o, model.name, parentTrans, isResetPos);
  }
  return GetGO(path, parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::GetGOToPlace(std::uint64_t& token, const std::string& path,
                                             engine::Transform* parentTrans) {
  Model& model = ModelOf(token, path);
  auto* idle = IdleOf(model);
  engine::GameObject* o = idle != nullptr ? TakeIdle(*idle) : nullptr;
  if (o == nullptr) return GetGO(path, parentTrans, false);
  // Of what a reparenting keeping the world sets, the caller overwrites all
  // but the rotation: that alone is set again, with the same sums.
  engine::GameObject* parent = parentTrans != nullptr ? parentTrans->gameObject() : nullptr;
  if (o->parent() != parent) {
    // Read before the move, because SetParent with false does not keep the world rotation.
    const engine::Quaternion rotation = o->transform().rotation();
    if (o->SetParent(parent, false)) o->transform().SetRotation(rotation);
  }
  if (o->name() != model.name) o->SetName(model.name);
  o->SetActive(true);
  return o;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
  if (!engine::IsAlive(o)) return o;
  return Recycle(*o, isResetParent);
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject& o, bool isResetParent) {
  if (!o.IsAlive()) return &o;
  o.SetActive(false);
  // The remembered list serves only while the name is the same and no Clear has happened;
  // otherwise poolDic is searched, and the list is created at the first recycle of that name.
  if (mRecycledIdle == nullptr || mRecycledClears != mClears || o.name() != mRecycledName) {
    mRecycledIdle = &poolDic[o.name()];
    mRecycledName = o.name();
    mRecycledClears = mClears;
  }
  auto& idle = *mRecycledIdle;
  std::erase_if(idle, [](const auto& h) { return !h; });
  const engine::Handle<engine::GameObject> handle(&o);
  // Recycling an object twice must not list it twice, or two later requests would receive the same
  // object.
  if (std::find(idle.begin(), idle.end(), handle) == idle.end()) idle.push_back(handle);
  if (isResetParent) o.SetParent(GetTrans()->gameObject(), true);
  return &o;
}

engine::Transform* ObjectPool::GetTrans() {
  if (!poolTrans) {
    poolTrans.Reset();
    Init();
  }
  return &poolTrans.Get()->transform();
}

void ObjectPool::Clear() {
  poolDic.clear();
  // Tells IdleOf and Recycle that their kept pointers into poolDic now dangle. mModels stays, so
  // tokens held by callers remain valid.
  ++mClears;
  GODic.clear();
  mMissing.clear();
}

// Handles of destroyed objects can stay in the list until the next recycle or take, so the live
// ones are counted instead of using the list's size.
std::size_t ObjectPool::IdleCount(const std::string& name) const {
  const auto it = poolDic.find(name);
  if (it == poolDic.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

}  // namespace pinloop
