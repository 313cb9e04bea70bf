/*
 * Builds the view of the current world when the game status turns to Ready and passes the
 * economy's events on to it. Init hooks up the handlers, so nothing arrives before it has run, and
 * Unsubscribe undoes it on destruction. Events that are checked against a world go through ViewOf,
 * which drops those for a world not on show. The view is held by handle and looked up at the time
 * of use.
 */
#include "game/scene/GameViewMgr.h"

#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Send.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/scene/Factory.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModels.h"
#include "game/scene/ScenePaths.h"
#include "game/scene/UserDrag.h"
#include "persist/DataMgr.h"

namespace pinloop {

void GameViewMgr::Init() {
  // A second call would add every handler again, and each event would then be handled twice.
  if (mSubscribed) return;
  mSubscribed = true;
  // The tables are loaded by now: every world, track and runner row gets its model.
  RegisterSceneModels();
  DataMgr* data = DataMgr::Instance();
  mStatusSource = data;
  mStatusConnection = data->ActGameStatusChange.Add([this](const GameStatusData& d) { OnGameStatusChange(d); });
  Send::RegisterMsg<&GameViewMgr::OnFactoryChangeMsg>(SendType::FactoryChange, this);
  EventManager::AddListener<&GameViewMgr::OnEarnCoin>(this);
  EventManager::AddListener<&GameViewMgr::OnAddHero>(this);
  EventManager::AddListener<&GameViewMgr::OnMergeHero>(this);
  EventManager::AddListener<&GameViewMgr::OnReloadHero>(this);
  EventManager::AddListener<&GameViewMgr::OnReloadLayout>(this);
  EventManager::AddListener<&GameViewMgr::OnSpeedBoostOpen>(this);
  EventManager::AddListener<&GameViewMgr::OnAddPin>(this);
  // The tap speed-up lives beside the manager in the game scene.
  if (gameObject()->GetComponent<UserDrag>() == nullptr) gameObject()->AddComponent<UserDrag>();
}

// Mirrors Init: a listener added there must be removed here, or it would still be registered for a
// destroyed manager. The flag lets a repeated call do nothing.
void GameViewMgr::Unsubscribe() {
  if (!mSubscribed) return;
  mSubscribed = false;
  // The source is held as a plain component handle, so it is cast back; if it is gone the cast
  // yields null and the removal is skipped.
  if (auto* data = dynamic_cast<DataMgr*>(mStatusSource.Get())) data->ActGameStatusChange.Remove(mStatusConnection);
  if (Send::HasInstance()) Send::UnregisterMsg<&GameViewMgr::OnFactoryChangeMsg>(SendType::FactoryChange, this);
  EventManager::RemoveListener<&GameViewMgr::OnEarnCoin>(this);
  EventManager::RemoveListener<&GameViewMgr::OnAddHero>(this);
  EventManager::RemoveListener<&GameViewMgr::OnMergeHero>(this);
  EventManager::RemoveListener<&GameViewMgr::OnReloadHero>(this);
  EventManager::RemoveListener<&GameViewMgr::OnReloadLayout>(this);
  EventManager::RemoveListener<&GameViewMgr::OnSpeedBoostOpen>(this);
  EventManager::RemoveListener<&GameViewMgr::OnAddPin>(this);
}

void GameViewMgr::OnDestroy() { Unsubscribe(); }

Factory* GameViewMgr::CurFacView() const { return mCurFacView.Get(); }

void GameViewMgr::LogicUpdate() {
  if (Factory* view = mCurFacView.Get()) view->LogicUpdate();
}

void GameViewMgr::InitFactory() {
  // A second Ready (the status stack popped back to it) must not build a second view.
  if (mCurFacView) {
    // This refreshes the view in place, or replaces it when the current world is another one by
    // now.
    OnFactoryChange();
    return;
  }
  if (!FactoryDataMgr::HasInstance()) return;
  mCurFacView = CreateView(FactoryDataMgr::Instance()->CurFactoryInfo());
}

// Takes the world's model from the pool and sets its Factory up with info. Null info, a missing
// model or a model without a Factory gives null, which leaves the caller's handle empty.
Factory* GameViewMgr::CreateView(FactoryInfo* info) {
  if (info == nullptr) return nullptr;
  const std::string path = SceneResPath(WorldModelPath(info->FacPrefabName()));
  engine::GameObject* object = SceneHooks::TakeFromPool(path, &transform(), false);
  Factory* view = object != nullptr ? object->GetComponent<Factory>() : nullptr;
  if (view == nullptr) {
    engine::Log::Error("CreateView no world model " + path);
    // Nothing else holds this object, so it has to go back here.
    if (object != nullptr) SceneHooks::ReturnToPool(*object);
    return nullptr;
  }
  view->SetData(info);
  return view;
}

void GameViewMgr::OnFactoryChange() {
  Factory* view = mCurFacView.Get();
  if (view == nullptr || !FactoryDataMgr::HasInstance()) return;
  FactoryInfo* current = FactoryDataMgr::Instance()->CurFactoryInfo();
  if (current == view->FacInfo()) {
    view->SetData(current);
    return;
  }
  // The old view goes first: once the handle is overwritten, nothing here could reach it to clear
  // it.
  view->ClearData();
  mCurFacView = CreateView(current);
}

// An event for world 2 while world 1 is shown gets null here, so its handler does nothing.
Factory* GameViewMgr::ViewOf(int facID) const {
  Factory* view = mCurFacView.Get();
  if (view == nullptr || view->FacInfo() == nullptr || view->FacInfo()->RefFactoryID() != facID) return nullptr;
  return view;
}

void GameViewMgr::OnGameStatusChange(const GameStatusData& data) {
  if (data.NewSubStatus == GameSubStatus::Ready) InitFactory();
}

void GameViewMgr::OnEarnCoin(const LGEventEarnCoin& e) {
  if (Factory* view = ViewOf(e.mFactoryID)) view->ShowEarn(e.mTargetID, e.mCoin, e.mBornPos, engine::Vector3::Zero());
}

void GameViewMgr::OnAddHero(const LGEventAddHero& e) {
  if (Factory* view = ViewOf(e.mFactoryID)) view->AddHeroView(e.mHeroID);
}

void GameViewMgr::OnMergeHero(const LGEventMergeHero& e) {
  if (Factory* view = ViewOf(e.mFactoryID)) view->OnMergeHero(e.mNewHeroID, e.mDelHeroIds);
}

void GameViewMgr::OnReloadHero(const LGEventReloadHero& e) {
  if (Factory* view = ViewOf(e.mFactoryID)) view->OnReloadHero(e.mHeroID, e.mIsCreate);
}

void GameViewMgr::OnReloadLayout(const LGEventReloadLayout& e) {
  if (Factory* view = ViewOf(e.mFactoryID)) view->OnReloadLayout();
}

void GameViewMgr::OnSpeedBoostOpen(const LGEventSpeedBoostOpen& e) {
  // No world id is checked: the boost applies to whichever view is up.
  if (Factory* view = mCurFacView.Get()) view->BoostOpen(e.mIsOpen);
}

void GameViewMgr::OnAddPin(const LGEventAddPin& e) {
  if (Factory* view = ViewOf(e.mFactoryID)) view->AddPinView();
}

}  // namespace pinloop
