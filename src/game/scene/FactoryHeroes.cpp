// Factory: the runner views, their places on the track and the earn texts.

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/HeroInfo.h"
#include "game/scene/Factory.h"
#include "game/scene/Hero.h"
#include "game/scene/Layout.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/ScenePaths.h"
#include "persist/DataMgr.h"

namespace pinloop {

namespace {
// A uniformly random direction.
engine::Vector3 OnUnitSphere() {
  // Equal steps in height cover equal areas of a sphere, so a uniform z and a uniform angle spread
  // directions evenly. A z of 0.6 leaves a circle of radius 0.8.
  const float z = engine::Random::Range(-1.0F, 1.0F);
  const float angle = engine::Random::Range(0.0F, 2.0F * 3.14159265F);
  // Rounding could push the difference slightly below zero, and the square root would then be NaN.
  const float r = std::sqrt(std::max(0.0F, 1.0F - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}
}  // namespace

void Factory::CreateHeroView() {
  if (mFacInfo == nullptr || !mLayout) return;
  for (const auto& info : mFacInfo->mHeros) {
    // Existing views keep their places, so calling this again only fills in the missing ones.
    if (HeroView(info->mHeroID) != nullptr) continue;
    // With every place taken the position is -1 and GenHero() creates nothing; the runner then
    // exists without a view.
    GenHero(info.get(), false, false, GetSplinePosFromDic());
  }
}

void Factory::AddHeroView(int heroID) {
  if (mFacInfo == nullptr || HeroView(heroID) != nullptr) return;
  HeroInfo* info = mFacInfo->HeroOfID(heroID);
  if (info == nullptr) return;
  GenHero(info, true, false, GetSplinePosFromDic());
}

Hero* Factory::GenHero(HeroInfo* info, bool isFromAdd, bool isFromMerge, float splinePos) {
  // A negative position means no place was reserved, so there is nothing to release on this path.
  if (info == nullptr || splinePos < 0) return nullptr;
  engine::GameObject* parent = mAllHeroes.Get();
  const std::string look = SceneHooks::RunnerLook(mFacInfo != nullptr ? mFacInfo->RefFactoryID() : 0, info->mLevel(),
                                                info->Prefab());
  const std::string path = SceneResPath(RunnerModelPath(look));
  engine::GameObject* object =
      SceneHooks::TakeFromPool(path, parent != nullptr ? &parent->transform() : &transform(), true);
  Hero* hero = object != nullptr ? object->GetComponent<Hero>() : nullptr;
  if (hero == nullptr) {
    engine::Log::Error("GenHero no runner model " + path);
    if (object != nullptr) SceneHooks::ReturnToPool(*object);
    // The caller reserved the place before this call; without the release it would stay blocked
    // until the places are rebuilt.
    ReleaseSplinePos(splinePos);
    return nullptr;
  }
  engine::Transform& t = object->transform();
  // A pooled object may carry the transform of its last use, so position, rotation and scale are
  // reset under the new parent.
  t.SetLocalPosition(engine::Vector3::Zero());
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3::One());
  object->SetLayerRecursively(0);
  // Entered before SetData so that HeroView() already finds the runner while its view is being set
  // up.
  mHeros[info->mHeroID] = hero;
  hero->SetData(this, info, isFromAdd, isFromMerge, splinePos);
  return hero;
}

void Factory::OnReloadHero(int heroID, bool isCreate) {
  engine::Log::Info(engine::Format("OnReloadRunner mHeroID {0} ", heroID));
  if (Hero* hero = HeroView(heroID)) {
    // The place is read from the view, so it is released before the view is cleared. The
    // replacement draws a place at random and may appear elsewhere on the track.
    ReleaseSplinePos(static_cast<float>(hero->mCurSplinePos()));
    hero->ClearData(true);
    mHeros.erase(heroID);
  }
  // Without isCreate this is a plain removal: the view goes and its place stays free.
  if (isCreate && mFacInfo != nullptr && mLayout)
    GenHero(mFacInfo->HeroOfID(heroID), false, false, GetSplinePosFromDic());
}

void Factory::ClearHeros() {
  // The map is taken over first, so a view that touches mHeros while being cleared cannot
  // invalidate the loop. Places are not released here; ResetSplinePosDic() frees them when a track
  // is built.
  const std::map<int, engine::Handle<Hero>> views = std::move(mHeros);
  mHeros.clear();
  for (const auto& [id, handle] : views) {
    if (Hero* hero = handle.Get()) hero->ClearData(true);
  }
}

void Factory::ResetSplinePosDic() {
  mHeroesSplinePosDic.clear();
  const Layout* layout = mLayout.Get();
  const int n = layout != nullptr && layout->mRefLayout ? layout->mRefLayout->HeroMaxNum : 0;
  if (n <= 0) return;
  // Spreads the places evenly over the range from 0 up to but excluding 1: four runners get 0,
  // 0.25, 0.5 and 0.75.
  const float step = 1.0F / static_cast<float>(n);
  float key = 0;
  for (int i = 0; i < n; ++i) {
    mHeroesSplinePosDic.emplace_back(key, false);
    // The accumulated float is itself the key for later lookups. Recomputing it as i * step could
    // differ in the last bit and fail to match.
    key += step;
  }
}

float Factory::GetSplinePosFromDic() {
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < mHeroesSplinePosDic.size(); ++i) {
    if (!mHeroesSplinePosDic[i].second) free.push_back(i);
  }
  if (free.empty()) {
    engine::Log::Error("GetSplinePosFromDic no free place");
    return -1;
  }
  // Picks among the free indices, not among all places: with places 1 and 3 free, a pick of 1
  // takes place 3.
  const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
  auto& place = mHeroesSplinePosDic[free[static_cast<std::size_t>(pick)]];
  place.second = true;
  return place.first;
}

void Factory::ReleaseSplinePos(float pos) {
  for (auto& place : mHeroesSplinePosDic) {
    // Exact comparison works because positions handed out are unchanged copies of these keys.
    if (place.first == pos) {
      place.second = false;
      return;
    }
  }
  engine::Log::Error("ReleaseSplinePos方法查询key失败");
}

bool Factory::IsSideActived(float pos) const {
  if (mHeroesSplinePosDic.empty()) return false;
  int index = -1;
  for (std::size_t i = 0; i < mHeroesSplinePosDic.size(); ++i) {
    if (mHeroesSplinePosDic[i].first == pos) {
      index = static_cast<int>(i);
      break;
    }
  }
  int before = index - 1;
  // The track is treated as a ring: with four places, the one before position 0 is 0.75.
  if (before < 0) before = static_cast<int>(mHeroesSplinePosDic.size()) - 1;
  return mHeroesSplinePosDic[static_cast<std::size_t>(before)].second;
}

void Factory::BoostOpen(bool isOpen) {
  for (const auto& [id, handle] : mHeros) {
    if (Hero* hero = handle.Get()) hero->BoostOpen(isOpen);
  }
}

void Factory::ClickSpeedUp(const MsgArgs& objs) {
  if (mFacInfo == nullptr) return;
  // The pointer form of any_cast gives null for a value of another type, so such a message is
  // ignored instead of throwing.
  const bool* flag = objs.empty() ? nullptr : std::any_cast<bool>(&objs[0]);
  if (flag == nullptr) return;
  // Kept on the world as well as passed to the views present now.
  mFacInfo->mIsTouchAcc = *flag;
  for (const auto& [id, handle] : mHeros) {
    if (Hero* hero = handle.Get()) hero->ClickSpeedUp(*flag);
  }
}

void Factory::ShowEarn(int heroID, double gain, engine::Vector3 bornPos, engine::Vector3 offset) {
  if (HeroView(heroID) == nullptr || !DataMgr::HasInstance() || !SceneHooks::ShowsEarnTexts()) return;
  const DataMgr& data = *DataMgr::Instance();
  if (!data.mIsShowFlyTxt) return;
  const bool is3D = data.mUse3DFlyTxt;
  EarnTextModel& model = mEarnTextModels[is3D ? 1 : 0];
  // The path is built on first use of each text kind and again only when the project folder
  // changes, which saves string work on every pin pass.
  if (!model.made || model.folder != data.mProjectShortName) {
    model.folder = data.mProjectShortName;
    model.path = SceneResPath(is3D ? kCoinFly3DTxtPath : kCoinFlyTxtPath);
    model.made = true;
  }
  // Its position and scale are set here at once: only its rotation is kept from the pool.
  engine::GameObject* text = SceneHooks::TakeFromPoolToPlace(model.poolToken, model.path, nullptr);
  if (text == nullptr) return;
  text->transform().SetPosition(bornPos + data.FlyEarnTxtOffset + OnUnitSphere() * data.FlyEarnTxtRandom + offset);
  const int level = mFacInfo != nullptr ? mFacInfo->mLayoutLevel() : 1;
  // With a base of 1 and 0.2 per level, layout level 1 gives scale 1 and level 3 gives 1.4.
  const float scale = data.FlyTxtBaseScale + data.FlyTxtMultiByLevel * (static_cast<float>(level) - 1.0F);
  text->transform().SetLocalScale({scale, scale, scale});
  SceneHooks::LookCamera(text->transform());
  const engine::Handle<engine::GameObject> handle(text);
  // One handle, which fits in the function's own storage (no allocation per
  // text) and is read without a search; the text is handed back by its end.
  const engine::Handle<Factory> self(this);
  SceneHooks::SetEarnText(*text, gain, is3D, [self](engine::GameObject* ended) {
    if (Factory* factory = self.Get()) factory->HideEarn(ended);
  });
  // A text whose id is already listed is not added again, so the list and the id set stay one to
  // one.
  if (!mEarnIds.Insert(handle.Id())) return;
  earnProxyList.push_back(handle);
  // The limit starts at 0, so the first text triggers a prune, which raises it to at least 64.
  if (earnProxyList.size() >= mEarnPruneAt) PruneEarnTexts();
}

void Factory::HideEarn(engine::GameObject* text) {
  const engine::Handle<engine::GameObject> handle(text);
  // Ignores a text that was already hidden, pruned or dropped by ClearData(). A successful erase
  // proves the list holds the handle, so front() and the search below are valid.
  if (!mEarnIds.Erase(handle.Id())) return;
  // Texts mostly end oldest first, so the search is rarely needed.
  if (earnProxyList.front() == handle) {
    earnProxyList.pop_front();
  } else {
    earnProxyList.erase(std::find(earnProxyList.begin(), earnProxyList.end(), handle));
  }
}

void Factory::PruneEarnTexts() {
  std::erase_if(earnProxyList, [](const auto& known) { return !known; });
  // Rebuilt from the survivors, as the ids of destroyed texts must go too. Ten live texts set the
  // next limit to 64, fifty set it to 100.
  mEarnIds.Clear();
  for (const auto& known : earnProxyList) mEarnIds.Insert(known.Id());
  // Twice the live ones: the walk costs little spread over the texts shown meanwhile.
  mEarnPruneAt = std::max<std::size_t>(2 * earnProxyList.size(), 64);
}

}  // namespace pinloop
