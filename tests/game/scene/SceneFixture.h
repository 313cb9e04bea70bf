#pragma once
// A world scene without the launcher: the small economy tables, the scene's
// models, a pool that really reuses what it is given back, and a driver that
// runs the world view's per-frame step before the other components, as the
// launcher's hook does.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/EconomyFixture.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/scene/Factory.h"
#include "game/scene/GameViewMgr.h"
#include "game/scene/Hero.h"
#include "game/scene/Layout.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModels.h"

namespace pinloop::test {

// Runs the view's LogicUpdate first in every frame.
class ViewDriver : public engine::Component {
 public:
  ViewDriver() { SetExecutionOrder(-1000); }
  engine::Handle<Factory> mView;
  engine::Handle<GameViewMgr> mMgr;

 protected:
  void Update() override {
    if (GameViewMgr* mgr = mMgr.Get()) {
      mgr->LogicUpdate();
    } else if (Factory* view = mView.Get()) {
      view->LogicUpdate();
    }
  }
};

// Idle objects by path, reused first and oldest first, so views given back
// early (the runners of a merge) are the first to stand for others again.
// Given back objects are deactivated under one root.
class ReusingPool {
 public:
  void Install() {
    SceneHooks& hooks = SceneHooks::Current();
    hooks.takeFromPool = [this](const std::string& path, engine::Transform* parent, bool isResetPos) {
      return Take(path, parent, isResetPos);
    };
    hooks.takeFromPoolKept = nullptr;
    hooks.returnToPool = [this](engine::GameObject& object) { Return(object); };
  }
  int Taken(const std::string& path) const {
    const auto it = mTaken.find(path);
    return it == mTaken.end() ? 0 : it->second;
  }
  int Returned() const { return mReturned; }

 private:
  engine::GameObject* Take(const std::string& path, engine::Transform* parent, bool isResetPos) {
    ++mTaken[path];
    engine::GameObject* object = nullptr;
    auto& idle = mIdle[path];
    while (!idle.empty() && object == nullptr) {
      object = idle.front().Get();
      idle.erase(idle.begin());
    }
    if (object == nullptr) {
      const engine::Prefab model = engine::Prefabs::Find(path);
      if (!model) return nullptr;
      object = model.Instantiate(nullptr);
      mPathOf[object->GetInstanceId()] = path;
    }
    object->SetParent(parent != nullptr ? parent->gameObject() : nullptr);
    if (isResetPos) object->transform().SetLocalPosition(engine::Vector3::Zero());
    object->SetActive(true);
    return object;
  }
  void Return(engine::GameObject& object) {
    ++mReturned;
    if (mRoot.Get() == nullptr) mRoot = engine::CreateGameObject("Pool");
    object.SetActive(false);
    object.SetParent(mRoot.Get());
    mIdle[mPathOf[object.GetInstanceId()]].emplace_back(&object);
  }

  std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> mIdle;
  std::map<engine::InstanceId, std::string> mPathOf;
  std::map<std::string, int> mTaken;
  engine::Handle<engine::GameObject> mRoot;
  int mReturned = 0;
};

class SceneTest : public EconomyTest {
 protected:
  void Boot() override {
    EconomyTest::Boot();
    RegisterSceneModels();
    mPool.Install();
    engine::GameObject* driver = engine::CreateGameObject("Driver");
    mDriver = driver->AddComponent<ViewDriver>();
    SceneHooks& hooks = SceneHooks::Current();
    hooks.setCameraDistanceScale = [this](float scale) { mCameraScales.push_back(scale); };
    hooks.openNewWorldWindow = [this](double cost) { mWindowCalls.push_back(cost); };
    hooks.closeNewWorldWindow = [this] { mWindowCalls.push_back(-1); };
  }

  // The worlds and the view manager as the game has them once it is Ready.
  Factory* BootViews() {
    FactoryDataMgr::Create();
    engine::GameObject* object = engine::CreateGameObject("Views");
    GameViewMgr* mgr = object->AddComponent<GameViewMgr>();
    mgr->Init();
    DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready);
    mDriver->mMgr = mgr;
    return mgr->CurFacView();
  }
  static FactoryInfo& Current() { return *FactoryDataMgr::Instance()->CurFactoryInfo(); }
  static Factory* View() { return GameViewMgr::Instance()->CurFacView(); }

  // A world view of `world`, driven every frame.
  Factory* ShowWorld(FactoryInfo& world) {
    engine::GameObject* object = SceneHooks::TakeFromPool("Factory/" + world.FacPrefabName(), nullptr, false);
    Factory* view = object->GetComponent<Factory>();
    view->SetData(&world);
    mDriver->mView = view;
    return view;
  }

  static std::vector<Hero*> Views(const Factory& view) {
    std::vector<Hero*> heroes;
    for (const auto& [id, handle] : view.mHeros) heroes.push_back(handle.Get());
    return heroes;
  }

  static std::vector<int> ViewIds(const Factory& view) {
    std::vector<int> ids;
    for (const auto& [id, handle] : view.mHeros) {
      if (handle.Get() != nullptr && handle.Get()->mHeroID == id) ids.push_back(id);
    }
    return ids;
  }
  static std::vector<int> DataIds(const FactoryInfo& world) {
    std::vector<int> ids;
    for (const auto& hero : world.mHeros) ids.push_back(hero->mHeroID);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  ReusingPool mPool;
  std::vector<float> mCameraScales;
  std::vector<double> mWindowCalls;
  ViewDriver* mDriver = nullptr;
};

}  // namespace pinloop::test
