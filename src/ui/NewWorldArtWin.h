#pragma once
// Widgets of the new-world window.

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class NewWorldArtWin : public engine::Component {
 public:
  QvButton* mBtnEnter = nullptr;
  engine::ui::Text* mTextCost = nullptr;
};

}  // namespace pinloop::QvArt
