// Factory: the world view, its track and its pins.

#include "game/scene/Factory.h"

#include "engine/Format.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "framework/CoDelegator.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/scene/CheckPoint.h"
#include "game/scene/Hero.h"
#include "game/scene/Layout.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/ScenePaths.h"

namespace pinloop {

Factory::~Factory() {
  // Covers a view that goes away while still registered. ClearData() and OnDestroy() reset the
  // flag, so the handler is not removed twice.
  if (mListensSpeedUp && Send::HasInstance()) Send::UnregisterMsg<&Factory::ClickSpeedUp>(SendType::ClickSpeedUp, this);
}

Layout* Factory::CurLayout() const { return mLayout.Get(); }

Hero* Factory::HeroView(int heroID) const {
  const auto it = mHeros.find(heroID);
  return it != mHeros.end() ? it->second.Get() : nullptr;
}

void Factory::SetData(FactoryInfo* info) {
  engine::Log::Info(engine::Format("工厂View SetData _factoryInfo:{0}", info != nullptr ? info->RefFactoryID() : 0));
  mFacInfo = info;
  if (info == nullptr) return;
  // The order matters: the pins and the runner views both need mLayout, and creating the layout
  // also sets up the places the runners are put on.
  CreateLayoutView();
  CreatePinsView();
  CreateHeroView();
  if (info->IsUnlock()) {
    SceneHooks::CloseNewWorldWindow();
  } else if (FactoryDataMgr::HasInstance()) {
    SceneHooks::OpenNewWorldWindow(FactoryDataMgr::Instance()->UnlockCost(info->RefFactoryID()));
  }
  SceneHooks::SetCameraBackground(mBackGroundTex);
  SceneHooks::ResetCamera();
  ScaleCamera();
  Send::RegisterMsg<&Factory::ClickSpeedUp>(SendType::ClickSpeedUp, this);
  mListensSpeedUp = true;
}

void Factory::ScaleCamera() {
  if (mFacInfo == nullptr || !mFacInfo->mTuning.mIsScaleCameraBySizeUp) return;
  // With a start factor of 1 and an increment of 0.1, layout level 1 gives 1.0 and level 3 gives
  // 1.2.
  SceneHooks::SetCameraDistanceScale(mFacInfo->mInitCameraDisMul +
                                     mFacInfo->mCameraDisMulIncrement *
                                         (static_cast<float>(mFacInfo->mLayoutLevel()) - 1.0F));
}

void Factory::CreateLayoutView() {
  // An existing track is kept, which is why OnReloadLayout() empties the handle before calling
  // this.
  if (mLayout || mFacInfo == nullptr) return;
  const std::optional<RefLayout>& row = mFacInfo->mRefLayout;
  if (!row) {
    engine::Log::Error(engine::Format("CreateLayoutView no layout for level {0}", mFacInfo->mLayoutLevel()));
    return;
  }
  engine::Log::Info(engine::Format("CreateLayoutView level {0}", row->LayoutID));
  const std::string path = SceneResPath(TrackModelPath(row->PrefabName));
  engine::GameObject* object = SceneHooks::TakeFromPool(path, &transform(), true);
  Layout* layout = object != nullptr ? object->GetComponent<Layout>() : nullptr;
  if (layout == nullptr) {
    engine::Log::Error("CreateLayoutView no track model " + path);
    // The object was taken but has no Layout component, so it goes back to the pool rather than
    // staying under this view.
    if (object != nullptr) SceneHooks::ReturnToPool(*object);
    return;
  }
  mLayout = layout;
  layout->SetData(this, *row);
  // Reads the runner capacity from the current layout, so it must follow both the assignment of
  // mLayout and the layout's SetData. All places start out free.
  ResetSplinePosDic();
}

void Factory::CreatePinsView() {
  Layout* layout = mLayout.Get();
  if (layout == nullptr || mFacInfo == nullptr) return;
  const int bought = mFacInfo->mCurPinNum();
  // Pin 0 is shown even when none has been bought and has the fixed skin 0; bought pins count from
  // 1.
  if (CheckPoint* first = layout->PinAt(0)) {
    first->gameObject()->SetActive(true);
    first->SetData(this, 0);
  }
  mPinSkinIndex = 1;
  for (int i = 1; i <= bought; ++i) {
    if (CheckPoint* pin = layout->PinAt(i)) {
      pin->gameObject()->SetActive(true);
      pin->SetData(this, mPinSkinIndex);
    }
    // Runs for a missing pin too, so the skin depends only on the pin's number.
    AdvancePinSkin();
  }
  // Pooled tracks may still show pins from an earlier use, so those not yet bought are hidden
  // explicitly.
  for (int i = bought + 1; i <= mFacInfo->mMaxPinNum(); ++i) {
    if (CheckPoint* pin = layout->PinAt(i)) pin->gameObject()->SetActive(false);
  }
}

void Factory::AdvancePinSkin() {
  ++mPinSkinIndex;
  // Pins 1 to 6 get skins 1 to 6, pin 7 gets skin 0 and pin 8 gets skin 1 again.
  if (mPinSkinIndex > CheckPoint::kSkinCount - 1) mPinSkinIndex = 0;
}

void Factory::AddPinView() {
  Layout* layout = mLayout.Get();
  if (layout == nullptr || mFacInfo == nullptr) return;
  // Expects the purchase to be counted already: the new pin is the one at mCurPinNum(). Its skin
  // index was left by CreatePinsView() or the previous purchase.
  if (CheckPoint* pin = layout->PinAt(mFacInfo->mCurPinNum())) {
    pin->gameObject()->SetActive(true);
    pin->PlayGenVfx();
    pin->SetData(this, mPinSkinIndex);
  }
  AdvancePinSkin();
}

void Factory::OnReloadLayout() {
  engine::Log::Info("工厂OnReloadLayout");
  // The old track is only queued here and is cleared by the delayed call below, after its
  // replacement has been built.
  if (mLayout) mNeedClearLayouts.push_back(mLayout);
  mLayout.Reset();
  // Has to come before the rebuild, since CreateHeroView() skips runners that still have a view.
  ClearHeros();
  CreateLayoutView();
  CreatePinsView();
  CreateHeroView();
  ScaleCamera();
  // The view may be gone when the delayed call runs; the handle then yields null, where a captured
  // pointer would dangle.
  engine::Handle<Factory> self(this);
  CoDelegator::WaitForEndCall([self] {
    if (Factory* factory = self.Get()) factory->FlushClearedLayouts();
  });
}

void Factory::FlushClearedLayouts() {
  // The queue is taken over before the walk, so a track queued during clearing cannot disturb the
  // loop.
  std::vector<engine::Handle<Layout>> layouts = std::move(mNeedClearLayouts);
  mNeedClearLayouts.clear();
  for (const auto& handle : layouts) {
    // A track already taken again from the pool as the current one stays.
    if (Layout* layout = handle.Get(); layout != nullptr && layout != mLayout.Get()) layout->ClearData();
  }
}

void Factory::ClearData() {
  engine::Log::Info(engine::Format("BaseFactory ClearData FactoryID {0} mHeros {1}",
                                   mFacInfo != nullptr ? mFacInfo->RefFactoryID() : 0, mHeros.size()));
  // A merge sequence holding the earlier serial can now tell that this view was cleared, even if
  // the same object is used again.
  ++mUseSerial;
  mFacInfo = nullptr;
  ClearHeros();
  if (Layout* layout = mLayout.Get()) layout->ClearData();
  // With no current track left, the flush below spares none of the queued ones.
  mLayout.Reset();
  FlushClearedLayouts();
  // The list and the ids are emptied before the texts are cleared: should a text report its end
  // during the loop, HideEarn() finds no id and returns.
  std::deque<engine::Handle<engine::GameObject>> texts = std::move(earnProxyList);
  earnProxyList.clear();
  mEarnIds.Clear();
  mEarnPruneAt = 0;
  for (const auto& handle : texts) {
    if (engine::GameObject* text = handle.Get()) SceneHooks::ClearEarnText(*text);
  }
  if (mListensSpeedUp) Send::UnregisterMsg<&Factory::ClickSpeedUp>(SendType::ClickSpeedUp, this);
  mListensSpeedUp = false;
  // Comes last, once nothing here refers to the old world any more and the object may be handed
  // out again.
  SceneHooks::ReturnToPool(*gameObject());
}

void Factory::LogicUpdate() {
  if (Layout* layout = mLayout.Get()) layout->LogicUpdate();
  // Only a merging view has anything to do: after a walk that found none, the
  // next walks are skipped until a merge starts somewhere.
  const std::uint64_t merges = Hero::MergesStarted();
  // A walk at count 4 that finds no merge stores 5, and later walks stop here. The next merge
  // raises the count to 5, so 5 no longer equals 5 + 1 and walking resumes.
  if (mNoMergeAt == merges + 1) return;
  bool merging = false;
  // By id; a view may clear others (a finished merge) while this runs, and
  // only then can the list change.
  for (auto it = mHeros.begin(); it != mHeros.end();) {
    Hero* hero = it->second.Get();
    if (hero == nullptr || hero->mHeroState != HeroState::Merge) {
      ++it;
      continue;
    }
    merging = true;
    // The id is copied first because the update may erase this entry and invalidate the iterator.
    // upper_bound then continues at the next higher id, whether or not the entry still exists.
    const int id = it->first;
    hero->LogicUpdate();
    it = mHeros.upper_bound(id);
  }
  // The count is compared again so that a merge begun during this walk is not skipped by the next
  // one.
  if (!merging && Hero::MergesStarted() == merges) mNoMergeAt = merges + 1;
}

void Factory::OnDestroy() {
  if (mListensSpeedUp) Send::UnregisterMsg<&Factory::ClickSpeedUp>(SendType::ClickSpeedUp, this);
  mListensSpeedUp = false;
}

void Factory::RemapReferences(const engine::CloneMap& map) {
  // Only handles set in the model are redirected to the clone's parts; the track and runner views
  // are filled in at run time.
  mMergeBallPos = map.Map(mMergeBallPos);
  mMergeEffect = map.Map(mMergeEffect);
  mAllHeroes = map.Map(mAllHeroes);
}

}  // namespace pinloop
