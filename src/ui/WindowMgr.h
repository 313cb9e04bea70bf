#pragma once
// The window registry: finds a window's template, creates the window once
// and keeps it, opens and closes it with its hooks in a fixed order, closes
// the other members of its group, and tells whether an open window blocks
// control of the world.
//
// A window class whose template cannot be found is remembered as missing:
// later opens log the failure again without searching, and nothing of it
// takes part in the per-frame passes. Registering its template later makes
// it available.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "framework/QvSingleton.h"
#include "ui/WindowTypeId.h"

namespace pinloop {

class BaseWindow;

class WindowMgr : public QvSingleton<WindowMgr> {
 public:
  std::map<std::string, engine::Prefab> mUIPrefabs;
  std::string mUIPath;
  // Created windows by name; they stay for the life of the process.
  std::map<std::string, BaseWindow*> mCachedWins;
  // Opened through OpenWindow and not yet closed, in opening order.
  std::vector<std::string> mOpenWinNames;

  void Init() {}
  // The first registration of a name wins.
  void RegPrefab(const std::string& name, const engine::Prefab& prefab);
  void RegUIPath(const std::string& path) { mUIPath = path; }
  // Forgets the windows (neither closes nor destroys them).
  void Clear();

  template <typename T>
  void OpenWindow() {
    OpenWindow(WindowTypeId::Of<T>());
  }
  void OpenWindow(const WindowTypeId& winType);
  template <typename T>
  void CloseWindow() {
    CloseWindow(WindowTypeId::Of<T>());
  }
  void CloseWindow(const WindowTypeId& winType);
  void CloseGroupWindow(int group);

  // The window of the class, created (hidden) when it does not exist yet.
  BaseWindow* GetWindow(const WindowTypeId& winType);
  BaseWindow* InstantiateWin(const WindowTypeId& winType);
  void WinSetParent(BaseWindow* window);

  // Every open window's LogicUpdate; once per frame.
  void LogicUpdate();
  bool IsBlockCtrl() const;
  bool mBlockCtrl() const { return IsBlockCtrl(); }

  bool IsMissing(const std::string& name) const { return mMissingWins.contains(name); }
  // A window's object is going away.
  void Forget(BaseWindow* window);

 private:
  // The cached windows in name order, as the map has them, so the per-frame
  // pass walks a list instead of the tree. Replaced, never changed in place,
  // whenever a window is cached or forgotten: a pass that made the change
  // still holds the list it was walking.
  struct CachedWin {
    std::string name;
    BaseWindow* window;
  };
  using CachedList = std::vector<CachedWin>;

  engine::Prefab FindTemplate(const std::string& name) const;
  void LogMissing(const std::string& name) const;
  void CachedChanged();

  std::set<std::string> mMissingWins;
  std::shared_ptr<const CachedList> mCachedList = std::make_shared<const CachedList>();
};

}  // namespace pinloop
