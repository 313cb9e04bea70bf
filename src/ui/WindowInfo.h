#pragma once
// A window template's settings: layer, animations, group and whether an open
// window blocks control of the world.

#include "engine/Component.h"
#include "engine/Math.h"
#include "ui/WindowType.h"

namespace pinloop {

class WindowInfo : public engine::ComponentOf<WindowInfo> {
 public:
  bool mBlockCtrl = true;
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3F;
  // Local positions of Position animations: hidden and shown.
  engine::Vector3 defaultPos;
  engine::Vector3 openPos;
  // 0: no group; windows of one group close each other.
  int group = 0;
};

}  // namespace pinloop
