/*
 * Carries a window through initialisation, opening, closing and destruction. Opening and closing
 * run the window's own hook first and then the same hook of its sub-views, so a sub-view can rely
 * on what the window has prepared. Opening activates the object and then animates it; closing runs
 * its hooks first and leaves the hiding to OnClose, at the end of the animation when one plays.
 * Both directions share the tween handles, so starting one animation ends the other.
 */
#include "ui/BaseWindow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/WindowInfo.h"
#include "ui/WindowMgr.h"

namespace pinloop {

namespace {
constexpr const char* kNotImplemented = "未实现";
}  // namespace

BaseWindow::~BaseWindow() = default;

WindowInfo* BaseWindow::windowInfo() {
  if (m_windowInfo == nullptr && gameObject() != nullptr) {
    m_windowInfo = gameObject()->GetComponent<WindowInfo>();
    if (m_windowInfo == nullptr) m_windowInfo = gameObject()->AddComponent<WindowInfo>();
  }
  return m_windowInfo;
}

void BaseWindow::RegLifecyle(IUILifecyle* sub) { mSubViews.push_back(sub); }

// Removes the first match only, so a sub-view registered twice needs two calls; an unknown pointer
// changes nothing.
void BaseWindow::UnRegLifecyle(IUILifecyle* sub) {
  const auto it = std::ranges::find(mSubViews, sub);
  if (it != mSubViews.end()) mSubViews.erase(it);
}

// Reached from both Awake and DoOpen, whichever comes first. The flag is set before InitCtrl, so a
// nested call returns at once.
void BaseWindow::CallInit() {
  if (mIsInited) return;
  mIsInited = true;
  InitCtrl();
}

void BaseWindow::Awake() {
  CallInit();
  Group();
}

engine::ui::CanvasGroup& BaseWindow::Group() {
  if (canvasGroup == nullptr) {
    canvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (canvasGroup == nullptr) canvasGroup = gameObject()->AddComponent<engine::ui::CanvasGroup>();
  }
  return *canvasGroup;
}

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  // Set before any hook runs, so a hook that asks for the same opening again does not restart it.
  hasOpen = true;
  CallInit();
  OnPreOpen();
  // Each loop walks a fresh copy, because a hook may register or remove sub-views. One added
  // during this loop misses OnPreOpen but still gets InitMsg from the next copy.
  for (IUILifecyle* sub : std::vector(mSubViews)) sub->OnPreOpen();
  InitMsg();
  for (IUILifecyle* sub : std::vector(mSubViews)) sub->InitMsg();
  gameObject()->SetActive(true);
  PlayOpenAnim();
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  hasOpen = false;
  ClearMsg();
  for (IUILifecyle* sub : std::vector(mSubViews)) sub->ClearMsg();
  OnPreClose();
  for (IUILifecyle* sub : std::vector(mSubViews)) sub->OnPreClose();
  if (needPlay) {
    PlayCloseAnim();
  } else {
    OnClose();
  }
}

// Stops both tweens where they are, without completing them, so a cut opening does not reach
// OnOpen through its callback.
void BaseWindow::KillAnim() {
  tweener.Kill(false);
  tweener = {};
  mAlphaTweener.Kill(false);
  mAlphaTweener = {};
}

namespace {

engine::Tween FadeTo(engine::ui::CanvasGroup& group, float to, float duration) {
  engine::ui::CanvasGroup* target = &group;
  engine::Tween tween = engine::TweenFloat([target] { return target->alpha; }, [target](float a) { target->alpha = a; },
                                           to, duration);
  tween.SetTarget(target).SetUpdate(true);
  return tween;
}

}  // namespace

void BaseWindow::PlayOpenAnim() {
  KillAnim();
  WindowInfo& info = *windowInfo();
  engine::Transform& t = transform();
  // Clear the handle before the hook: the hook may start the next animation.
  auto done = [this] {
    tweener = {};
    OnOpen();
  };
  switch (info.openAnimType) {
    case OpenAnimType::None:
      OnOpen();
      return;
    case OpenAnimType::Position:
      t.SetLocalPosition(info.defaultPos);
      tweener = engine::TweenLocalMove(t, info.openPos, info.animTime);
      break;
    case OpenAnimType::Scale:
      t.SetLocalScale(engine::Vector3::Zero());
      tweener = engine::TweenScale(t, 1.0F, info.animTime);
      break;
    case OpenAnimType::Alpha:
      Group().alpha = 0;
      tweener = FadeTo(Group(), 1, info.animTime);
      break;
    case OpenAnimType::ScaleAndAlpha:
      Group().alpha = 0;
      t.SetLocalScale(engine::Vector3::Zero());
      tweener = engine::TweenScale(t, 1.0F, info.animTime);
      // Only the scale tween carries the completion callback; the fade runs for the same animTime
      // beside it.
      mAlphaTweener = FadeTo(Group(), 1, info.animTime);
      break;
    case OpenAnimType::Custom:
      OnOpen();
      engine::Log::Error(kNotImplemented);
      return;
  }
  tweener.SetUpdate(true).OnComplete(done);
}

void BaseWindow::PlayCloseAnim() {
  KillAnim();
  WindowInfo& info = *windowInfo();
  engine::Transform& t = transform();
  auto done = [this] {
    tweener = {};
    OnClose();
  };
  switch (info.closeAnimType) {
    case OpenAnimType::None:
      OnClose();
      return;
    case OpenAnimType::Position:
      t.SetLocalPosition(info.openPos);
      tweener = engine::TweenLocalMove(t, info.defaultPos, info.animTime);
      break;
    case OpenAnimType::Scale:
      // Shrinks from the present scale, so a window cut off at 0.4 while opening closes from 0.4
      // without a jump.
      tweener = engine::TweenScale(t, 0.0F, info.animTime);
      break;
    case OpenAnimType::Alpha:
      tweener = FadeTo(Group(), 0, info.animTime);
      break;
    case OpenAnimType::ScaleAndAlpha:
      tweener = engine::TweenScale(t, 0.0F, info.animTime);
      mAlphaTweener = FadeTo(Group(), 0, info.animTime);
      break;
    case OpenAnimType::Custom:
      OnClose();
      engine::Log::Error(kNotImplemented);
      return;
  }
  tweener.SetUpdate(true).OnComplete(done);
}

void BaseWindow::OnClose() { gameObject()->SetActive(false); }

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(*mTypeId); }

void BaseWindow::OnDestroy() {
  // The tween callbacks hold this window's pointer, so they are stopped before anything is torn
  // down.
  KillAnim();
  DestroyUI();
  for (IUILifecyle* sub : std::vector(mSubViews)) sub->DestroyUI();
  mSubViews.clear();
  if (WindowMgr::HasInstance()) WindowMgr::Instance().Forget(this);
}

}  // namespace pinloop
