#pragma once
// Widgets of the message tip.

#include "engine/Component.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

// Widget references point into the window's own tree, which lives as long as
// the holder.
class MsgTipArtWin : public engine::Component {
 public:
  engine::ui::Text* txtTitle = nullptr;
  // The tip's animator with its "Close" trigger; the engine has no animator
  // yet, so it stays empty and the tip simply disappears.
  engine::Component* m_anim = nullptr;
  QvButton* btnClose = nullptr;
};

}  // namespace pinloop::QvArt
