#pragma once
// One pool for every short-lived or repeatedly shown model (runners, track
// pieces, floating texts, coin sprites, digit glyphs). Models are templates
// found by resource path; an object the pool makes is named after its model
// with "(Clone)" and goes back to the idle set of that name when recycled.
// Idle objects are never destroyed: nothing shown repeatedly is rebuilt.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Prefab.h"
#include "framework/QvSingleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pinloop {

class ObjectPool : public QvSingleton<ObjectPool> {
 public:
  // Idle objects by their name. Held by id: an idle object destroyed by
  // someone else (a scene teardown) is skipped, never handed out. Entries
  // are removed by Clear only (a model's token keeps its entry's place).
  std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> poolDic;
  // Loaded templates by model name (the last segment of their path).
  std::map<std::string, engine::Prefab> GODic;
  // Resource paths of models that could not be loaded.
  std::set<std::string> mMissing;

  // Creates the scene object "Pool" that holds the idle objects.
  void Init();
  void RegPrefab(const engine::Prefab& prefab);

  // parentTrans null: under the pool's transform.
  engine::GameObject* Get(const std::string& name, engine::Transform* parentTrans = nullptr, bool isResetPos = true);
  engine::GameObject* Get(const std::string& path, const std::string& name, engine::Transform* parentTrans,
                          bool isResetPos);
  // parentTrans null: a root object. Null when the model cannot be loaded.
  engine::GameObject* GetGO(const std::string& path, engine::Transform* parentTrans, bool isResetPos);
  // The same for a model taken often: `token` (0 at first, then kept by the
  // caller with its path) lets later calls skip building the object's name
  // and searching the maps. A token from another pool or path is remade.
  engine::GameObject* GetGO(std::uint64_t& token, const std::string& path, engine::Transform* parentTrans,
                            bool isResetPos);
  // The same for a caller that sets the position and the local scale at
  // once: an idle object keeps only its world rotation under parentTrans,
  // which is what it ends with after a take keeping the world and those two
  // settings, without the rest of the world placement worked out for them.
  engine::GameObject* GetGOToPlace(std::uint64_t& token, const std::string& path, engine::Transform* parentTrans);
  engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent = true);
  // The same for an object known to be there (a component's own object),
  // which needs no lookup by its address.
  engine::GameObject* Recycle(engine::GameObject& o, bool isResetParent = true);

  // The pool's transform; the "Pool" object is made again when it is gone
  // (not initialised yet, or its scene was torn down).
  engine::Transform* GetTrans();
  engine::Transform* PoolTrans() { return GetTrans(); }
  // Forgets the idle objects and the templates; nothing is destroyed.
  void Clear();

  // Idle objects of that name that are still there.
  std::size_t IdleCount(const std::string& name) const;

 private:
  // A model path with the names derived from it and its idle list once there is one.
  struct Model {
    std::string path;
    std::string name;  // of its objects
    std::vector<engine::Handle<engine::GameObject>>* idle = nullptr;
    std::uint64_t clears = 0;  // Clear() calls when idle was found
  };

  engine::GameObject* TakeIdle(const std::string& name);
  // The last idle object still alive, taken off the list; null when none is.
  static engine::GameObject* TakeIdle(std::vector<engine::Handle<engine::GameObject>>& idle);
  Model& ModelOf(std::uint64_t& token, const std::string& path);
  engine::GameObject* Reuse(engine::GameObject* o, const std::string& name, engine::Transform* parentTrans,
                            bool isResetPos);
  // The idle list of a model, found again after a Clear.
  std::vector<engine::Handle<engine::GameObject>>* IdleOf(Model& model);
  engine::Handle<engine::GameObject> poolTrans;
  std::vector<Model> mModels;
  std::map<std::string, std::uint32_t, std::less<>> mModelIndex;
  std::uint64_t mClears = 0;
  // The idle list the last recycle went to: texts of one model end one after
  // another, and the search by name costs more than the rest of a recycle.
  std::string mRecycledName;
  std::vector<engine::Handle<engine::GameObject>>* mRecycledIdle = nullptr;
  std::uint64_t mRecycledClears = 0;  // Clear() calls when it was found
  std::uint64_t mSerial = NextSerial();
  static std::uint64_t NextSerial();
};

}  // namespace pinloop
