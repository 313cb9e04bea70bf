/*
 * Resolves a window's name to one live window and runs that window's open, close and per-frame
 * calls. OpenWindow and CloseWindow both start at GetWindow, which tries the cache, then the set
 * of missing names, and only then builds from a template. Clear, GetWindow and Forget change
 * mCachedWins and must call CachedChanged afterwards, because LogicUpdate and IsBlockCtrl read the
 * list made there and not the map. mOpenWinNames is kept apart from the cache and is what
 * CloseGroupWindow walks.
 */
#include "ui/WindowMgr.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "ui/BaseWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"

namespace pinloop {

void WindowMgr::RegPrefab(const std::string& name, const engine::Prefab& prefab) {
  if (mUIPrefabs.contains(name)) return;
  mUIPrefabs.emplace(name, prefab);
  // Lifts the missing mark so that GetWindow searches again for a name that failed before.
  mMissingWins.erase(name);
}

void WindowMgr::Clear() {
  mCachedWins.clear();
  CachedChanged();
  mOpenWinNames.clear();
  mMissingWins.clear();
}

void WindowMgr::OpenWindow(const WindowTypeId& winType) {
  const std::string& name = winType.name;
  BaseWindow* window = GetWindow(winType);
  if (window == nullptr) {
    engine::Log::Error("open window fail window is null " + name);
    return;
  }
  if (window->hasOpen) {
    engine::Log::Warning("open window is open " + name);
    return;
  }
  // Must run before the name is pushed: CloseGroupWindow walks mOpenWinNames and would otherwise
  // find the window being opened among its own group.
  if (const int group = window->windowInfo()->group; group != 0) CloseGroupWindow(group);
  mOpenWinNames.push_back(name);
  window->transform().SetAsLastSibling();
  window->DoOpen();
  EventManager::Broadcast(LGEventOpenWindow(name));
}

void WindowMgr::CloseWindow(const WindowTypeId& winType) {
  const std::string& name = winType.name;
  BaseWindow* window = GetWindow(winType);
  if (window == nullptr) {
    engine::Log::Error("open window fail window is null " + name);
    return;
  }
  if (!window->hasOpen) {
    engine::Log::Warning("close win while not open: " + name);
    return;
  }
  // The name goes before DoClose and the broadcast, so code reached from either no longer finds it
  // listed as open.
  if (const auto it = std::ranges::find(mOpenWinNames, name); it != mOpenWinNames.end()) mOpenWinNames.erase(it);
  window->DoClose(true);
  EventManager::Broadcast(LGEventCloseWindow(name));
}

void WindowMgr::CloseGroupWindow(int group) {
  // Works on a copy, since closing a window can erase names from mOpenWinNames and invalidate a
  // walk over it.
  const std::vector<std::string> names = mOpenWinNames;
  for (const std::string& name : names) {
    const auto it = mCachedWins.find(name);
    if (it == mCachedWins.end()) continue;
    if (it->second->windowInfo()->group == group) it->second->CloseWindow();
  }
}

BaseWindow* WindowMgr::GetWindow(const WindowTypeId& winType) {
  if (const auto it = mCachedWins.find(winType.name); it != mCachedWins.end()) return it->second;
  if (mMissingWins.contains(winType.name)) {
    LogMissing(winType.name);
    return nullptr;
  }
  BaseWindow* window = InstantiateWin(winType);
  if (window == nullptr) {
    mMissingWins.insert(winType.name);
    return nullptr;
  }
  mCachedWins.emplace(winType.name, window);
  CachedChanged();
  return window;
}

// Search order: a registered prefab, then mUIPath, then "ui". With mUIPath "skin", MainWindow is
// looked up as "skin/Win_MainWindow" and then "ui/Win_MainWindow". A registered but empty prefab
// falls through to the paths.
engine::Prefab WindowMgr::FindTemplate(const std::string& name) const {
  if (const auto it = mUIPrefabs.find(name); it != mUIPrefabs.end() && it->second) return it->second;
  if (!mUIPath.empty()) {
    if (engine::Prefab found = engine::Prefabs::Find(mUIPath + "/Win_" + name)) return found;
  }
  return engine::Prefabs::Find("ui/Win_" + name);
}

void WindowMgr::LogMissing(const std::string& name) const {
  engine::Log::Error(engine::Format("无法获得窗口{0}资源！", name));
}

BaseWindow* WindowMgr::InstantiateWin(const WindowTypeId& winType) {
  const std::string& name = winType.name;
  const engine::Prefab prefab = FindTemplate(name);
  engine::GameObject* object = prefab ? prefab.Instantiate() : nullptr;
  if (object == nullptr) {
    LogMissing(name);
    return nullptr;
  }
  object->SetName("Win_" + name);
  object->SetActive(false);
  BaseWindow* window = object->GetComponent<BaseWindow>();
  // Only a template without a window component gets one added, and only on this path is CallInit
  // made from here.
  if (window == nullptr && winType.add != nullptr) {
    window = winType.add(*object);
    window->CallInit();
  }
  if (window == nullptr) {
    // Nothing to add: the template is of no use for this class.
    engine::Destroy(object);
    LogMissing(name);
    return nullptr;
  }
  WinSetParent(window);
  return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
  UIRootTwoD* root = UIRootTwoD::Instance();
  if (root == nullptr || window == nullptr) return;
  root->SortWindow(window->transform(), window->windowInfo()->windowType);
}

void WindowMgr::CachedChanged() {
  auto list = std::make_shared<CachedList>();
  list->reserve(mCachedWins.size());
  // Map order leaves the list sorted by name, which the binary search in LogicUpdate depends on.
  for (const auto& [name, window] : mCachedWins) list->push_back({name, window});
  mCachedList = std::move(list);
}

void WindowMgr::LogicUpdate() {
  // Kept alive here: a window's update may cache or forget windows.
  std::shared_ptr<const CachedList> list = mCachedList;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const CachedWin& entry = (*list)[i];
    if (!entry.window->hasOpen) continue;
    entry.window->LogicUpdate();
    if (list == mCachedList) continue;
    // The windows changed under it: go on with the names after this one, as a walk of the map would.
    std::shared_ptr<const CachedList> now = mCachedList;
    const auto next = std::ranges::upper_bound(*now, entry.name, {}, &CachedWin::name);
    // The loop's ++i undoes the -1: if the next name sits at index 2, i becomes 1 and then 2. At
    // index 0 the unsigned value wraps to its maximum and ++i brings it back to 0. The old list is
    // released only afterwards, because entry refers into it.
    i = static_cast<std::size_t>(next - now->begin()) - 1;
    list = std::move(now);
  }
}

bool WindowMgr::IsBlockCtrl() const {
  return std::ranges::any_of(*mCachedList, [](const CachedWin& entry) {
    BaseWindow* window = entry.window;
    return window->hasOpen && window->windowInfo()->mBlockCtrl;
  });
}

void WindowMgr::Forget(BaseWindow* window) {
  for (auto it = mCachedWins.begin(); it != mCachedWins.end(); ++it) {
    if (it->second != window) continue;
    // Uses the map's key, so it has to come before the erase that destroys that key.
    std::erase(mOpenWinNames, it->first);
    mCachedWins.erase(it);
    CachedChanged();
    return;
  }
}

}  // namespace pinloop
