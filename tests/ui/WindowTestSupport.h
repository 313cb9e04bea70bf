#pragma once
// Windows made for the tests: each writes its hooks to a journal, and their
// templates are registered with the settings a test gives.

#include <functional>
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "engine/TypeName.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "support/PinloopTest.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"

namespace pinloop::test {

std::vector<std::string>& Journal();

template <typename T>
class JournalWindow : public BaseWindowWrapper<T> {
 public:
  void InitCtrl() override { Note("InitCtrl"); }
  void LogicUpdate() override {
    Note("LogicUpdate");
    if (onLogicUpdate) onLogicUpdate();
  }
  void OnPreOpen() override { Note("OnPreOpen"); }
  void OnOpen() override { Note("OnOpen"); }
  void OnPreClose() override { Note("OnPreClose"); }
  void OnClose() override {
    Note("OnClose");
    BaseWindow::OnClose();
  }
  void InitMsg() override { Note("InitMsg"); }
  void ClearMsg() override { Note("ClearMsg"); }
  void DestroyUI() override { Note("DestroyUI"); }

  // Runs after the journal line of each LogicUpdate.
  std::function<void()> onLogicUpdate;

 private:
  static void Note(const std::string& hook) { Journal().push_back(engine::TypeName<T>() + "." + hook); }
};

class AWindow : public JournalWindow<AWindow> {};
class BWindow : public JournalWindow<BWindow> {};
class CWindow : public JournalWindow<CWindow> {};
// Never given a template.
class MissingWindow : public JournalWindow<MissingWindow> {};

// Registers "ui/Win_<T>" building a T with these settings; withWindow false
// leaves the window component out of the template.
template <typename T>
void RegisterTestWindow(WindowInfo settings, bool withWindow = true) {
  engine::Prefabs::Register("ui/Win_" + engine::TypeName<T>(), [settings, withWindow](engine::GameObject* parent) {
    engine::GameObject* root = WindowBuilder::Root(parent, "Win_" + engine::TypeName<T>());
    if (withWindow) root->AddComponent<T>();
    auto* info = root->AddComponent<WindowInfo>();
    info->mBlockCtrl = settings.mBlockCtrl;
    info->windowType = settings.windowType;
    info->openAnimType = settings.openAnimType;
    info->closeAnimType = settings.closeAnimType;
    info->animTime = settings.animTime;
    info->defaultPos = settings.defaultPos;
    info->openPos = settings.openPos;
    info->group = settings.group;
    return root;
  });
}

inline WindowInfo Settings(int group, OpenAnimType open, OpenAnimType close, bool blockCtrl = true) {
  WindowInfo info;
  info.group = group;
  info.openAnimType = open;
  info.closeAnimType = close;
  info.mBlockCtrl = blockCtrl;
  return info;
}

// Window events seen, as "open:Name" / "close:Name".
class WindowEvents {
 public:
  WindowEvents();
  ~WindowEvents();
  std::vector<std::string> seen;

 private:
  ListenerHandle mOpen;
  ListenerHandle mClose;
};

class WindowTest : public PinloopTest {
 protected:
  void SetUp() override;
  WindowMgr& Mgr() { return WindowMgr::Instance(); }
  UIRootTwoD* mRoot = nullptr;
};

}  // namespace pinloop::test
