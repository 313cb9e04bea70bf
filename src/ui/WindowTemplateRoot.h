#pragma once
// The root of a window template: the window component and how the window
// manager places, blocks and animates it.

#include <utility>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/TypeName.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"

namespace pinloop::WindowBuilder {

struct WindowLook {
  WindowType layer = WindowType::Normal;
  bool blockCtrl = true;
  OpenAnimType open = OpenAnimType::None;
  OpenAnimType close = OpenAnimType::None;
  float animTime = 0.25F;
};

// A card over the world that takes the touches while it is open.
inline constexpr WindowLook kModalPopup{WindowType::Modal, true, OpenAnimType::ScaleAndAlpha,
                                        OpenAnimType::ScaleAndAlpha, 0.25F};

template <typename T>
engine::GameObject* NewWindow(engine::GameObject* parent, const WindowLook& look, T*& window) {
  engine::GameObject* root = Root(parent, "Win_" + engine::TypeName<T>());
  window = root->AddComponent<T>();
  auto* info = root->AddComponent<WindowInfo>();
  info->windowType = look.layer;
  info->mBlockCtrl = look.blockCtrl;
  info->openAnimType = look.open;
  info->closeAnimType = look.close;
  info->animTime = look.animTime;
  return root;
}

// Registers a window's template under the path the window manager asks for.
template <typename T>
void RegisterTemplate(engine::PrefabFactory factory) {
  engine::Prefabs::Register("ui/Win_" + engine::TypeName<T>(), std::move(factory));
}

}  // namespace pinloop::WindowBuilder
