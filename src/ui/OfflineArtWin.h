#pragma once
// Widgets of the offline-earnings window.

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class OfflineArtWin : public engine::Component {
 public:
  QvButton* btnClose = nullptr;
  engine::ui::Text* txtCount = nullptr;
  QvButton* btnAD = nullptr;
  // Either may be absent.
  QvButton* btnDiamond = nullptr;
  engine::ui::Text* txtCost = nullptr;
  int diamondCost = 50;
};

}  // namespace pinloop::QvArt
