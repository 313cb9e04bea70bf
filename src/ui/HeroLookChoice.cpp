/*
 * Lets a runner level of one world wear the look of another world and remembers the choice. Offer
 * gathers the candidate worlds, keeps them in mOffered and opens the window. The answer arrives as
 * an event holding an index into that list, and OnHeroSelected stores the look, reloads the
 * runners and raises mOnLookChanged. ShowPrefab and RunnerPrefab read the stored look through
 * LookWorld.
 */
#include "ui/HeroLookChoice.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/Events.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/RefHero.h"
#include "persist/DataMgr.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/HeroSelectWindow.h"

namespace pinloop {

namespace {

// Without a DataMgr the plain path is returned, not resolved against the project.
std::string ShowPath(const std::string& showPrefab) {
  const std::string path = "ShowHero/" + showPrefab;
  return DataMgr::HasInstance() ? DataMgr::Instance()->ProjectResPath(path) : path;
}

int DefaultRange() { return QvArt::HeroSelectArtWin{}.RANGE; }

}  // namespace

HeroLookChoice::HeroLookChoice() {
  mListener =
      EventManager::AddListener<UIEventHeroSelected>([this](const UIEventHeroSelected& e) { OnHeroSelected(e); });
}

// The listener captures this, so it must not outlive the object.
HeroLookChoice::~HeroLookChoice() { EventManager::RemoveListener(mListener); }

// Keeps the first world for each distinct show model and skips worlds with no row or no model. If
// worlds 1, 2 and 3 show A, A and B, the result is 1 and 3.
std::vector<int> HeroLookChoice::CandidateWorlds(int level, int range) {
  std::vector<int> worlds;
  std::vector<std::string> seen;
  for (int facID = 1; facID <= range; ++facID) {
    const std::optional<RefHero> row = RefHero::GetByKeys(facID, level);
    if (!row || row->ShowPrefab.empty()) continue;
    if (std::find(seen.begin(), seen.end(), row->ShowPrefab) != seen.end()) continue;
    seen.push_back(row->ShowPrefab);
    worlds.push_back(facID);
  }
  return worlds;
}

// Creates the key on first use, for example "Fac_2_HeroLook_5" for world 2 and level 5. The key is
// held by pointer, so the returned reference stays valid when other keys are added.
IntCfgKey& HeroLookChoice::LookKey(int facID, int level) {
  std::unique_ptr<IntCfgKey>& key = mKeys[{facID, level}];
  if (key == nullptr) key = std::make_unique<IntCfgKey>(engine::Format("Fac_{0}_HeroLook_{1}", facID, level), kOwnLook);
  return *key;
}

int HeroLookChoice::LookWorld(int facID, int level) {
  const int look = LookKey(facID, level).Val();
  // World ids start at 1, so a smaller stored value means no other look was chosen.
  return look >= 1 ? look : facID;
}

// Falls back to the world's own model if the chosen world has no row for this level, and to an
// empty string if neither has one.
std::string HeroLookChoice::ShowPrefab(int facID, int level) {
  const std::optional<RefHero> row = RefHero::GetByKeys(LookWorld(facID, level), level);
  if (row) return row->ShowPrefab;
  const std::optional<RefHero> own = RefHero::GetByKeys(facID, level);
  return own ? own->ShowPrefab : std::string();
}

// The caller's own prefab comes back when no other look is chosen, or when the chosen row is
// missing or names no prefab.
std::string HeroLookChoice::RunnerPrefab(int facID, int level, const std::string& own) {
  const int look = LookWorld(facID, level);
  if (look == facID) return own;
  const std::optional<RefHero> row = RefHero::GetByKeys(look, level);
  return row && !row->Prefab.empty() ? row->Prefab : own;
}

bool HeroLookChoice::CanChoose(const FactoryInfo& world, int level, int range) {
  // One distinct model would leave nothing to choose, so at least two are needed.
  return world.GetHeroNumByLevel(level) >= kMinOwned && CandidateWorlds(level, range).size() >= 2;
}

void HeroLookChoice::Offer(const FactoryInfo& world, int level) {
  HeroSelectWindow* window = HeroSelectWindow::Instance();
  if (window == nullptr) return;
  // Initialised before the art component is read, as its RANGE limits the worlds searched. If
  // there is still none, the default range applies.
  window->CallInit();
  const int range = window->mHeroSelectArtWin != nullptr ? window->mHeroSelectArtWin->RANGE : DefaultRange();
  if (!CanChoose(world, level, range)) return;
  Offered offered{world.RefFactoryID(), level, CandidateWorlds(level, range)};
  std::vector<std::string> prefabs;
  // The row can be read without a check, since CandidateWorlds kept only worlds that have one for
  // this level.
  for (const int facID : offered.worlds) prefabs.push_back(ShowPath(RefHero::GetByKeys(facID, level)->ShowPrefab));
  // Stored before the window opens, so an answer finds the list its index refers to.
  mOffered = std::move(offered);
  window->OpenWindow(level, prefabs);
}

void HeroLookChoice::OnHeroSelected(const UIEventHeroSelected& e) {
  // An answer for another level leaves the offer open.
  if (!mOffered || mOffered->level != e.mLevel) return;
  const Offered offered = std::move(*mOffered);
  // Cleared before anything is announced, so an offer is answered once. An index out of range uses
  // it up as well, without changing the look.
  mOffered.reset();
  if (e.mIndex < 0 || e.mIndex >= static_cast<int>(offered.worlds.size())) return;
  const int look = offered.worlds[static_cast<std::size_t>(e.mIndex)];
  engine::Log::Info(engine::Format("HeroLook world {0} level {1} => {2}", offered.facID, offered.level, look));
  // Choosing the world's own look stores kOwnLook, not its id. For world 2 with candidates 1, 2
  // and 3, index 1 stores kOwnLook and index 2 stores 3. This comes before the reload and the
  // signal, so their listeners read the new look.
  LookKey(offered.facID, offered.level).Val(look == offered.facID ? kOwnLook : look);
  ReloadRunners(offered.facID, offered.level);
  mOnLookChanged(offered.facID, offered.level);
}

void HeroLookChoice::ReloadRunners(int facID, int level) {
  if (!FactoryDataMgr::HasInstance()) return;
  const FactoryInfo* world = FactoryDataMgr::Instance()->FactoryOfID(facID);
  if (world == nullptr) return;
  // The ids are collected first, so a listener that changes mHeros during a broadcast can't upset
  // the loop over it.
  std::vector<int> ids;
  // Only runners standing on the track: one still coming out of a merge gets
  // its view, in its new look, when the merge ends.
  for (const auto& hero : world->mHeros) {
    if (hero->mLevel() == level && hero->mIsCanMerge) ids.push_back(hero->mHeroID);
  }
  for (const int id : ids) EventManager::Broadcast(LGEventReloadHero(facID, id, true));
}

}  // namespace pinloop
