#pragma once
// Base of every window: the hooks a window overrides, in the order the
// window manager runs them, the open / close animation and the sub-views
// that follow the window's life.
//
// Windows are opened and closed through WindowMgr (or OpenWindow() /
// CloseWindow() on the window class); DoOpen / DoClose are its side of it.

#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "ui/IUILifecyle.h"
#include "ui/WindowTypeId.h"

namespace engine::ui {
class CanvasGroup;
}

namespace pinloop {

class WindowInfo;

class BaseWindow : public engine::Component {
 public:
  ~BaseWindow() override;

  // True from the start of an open until the start of a close.
  bool hasOpen = false;
  // The running open or close tween; empty when none runs.
  engine::Tween tweener;
  engine::ui::CanvasGroup* canvasGroup = nullptr;

  // The WindowInfo of the window's object; a default one is added when the
  // object has none, so every window has settings to go by.
  WindowInfo* windowInfo();
  const WindowTypeId& windowTypeId() const { return *mTypeId; }

  void RegLifecyle(IUILifecyle* sub);
  void UnRegLifecyle(IUILifecyle* sub);
  const std::vector<IUILifecyle*>& subViews() const { return mSubViews; }
  bool isInited() const { return mIsInited; }

  void CallInit();
  void DoOpen();
  void DoClose(bool needPlay);
  void PlayOpenAnim();
  void PlayCloseAnim();

  virtual void InitCtrl() {}
  virtual void LogicUpdate() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  // Hides the window; an override must hide it too.
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  virtual void CloseWindow();

 protected:
  explicit BaseWindow(const WindowTypeId& typeId) : mTypeId(&typeId) {}

  // The first activation: InitCtrl (once) and the group alpha component.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ui::CanvasGroup& Group();
  void KillAnim();

  const WindowTypeId* mTypeId;
  WindowInfo* m_windowInfo = nullptr;
  std::vector<IUILifecyle*> mSubViews;
  bool mIsInited = false;
  // The alpha half of ScaleAndAlpha: killed with tweener, so an animation
  // that is cut short leaves no fade running against the next one.
  engine::Tween mAlphaTweener;
};

}  // namespace pinloop
