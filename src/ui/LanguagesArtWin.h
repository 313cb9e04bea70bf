#pragma once
// Widgets of the language list: the language buttons are the buttons below
// mBtnContainer, each with a text somewhere below it.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class LanguagesArtWin : public engine::Component {
 public:
  QvButton* mBtnClose = nullptr;
  engine::GameObject* mBtnContainer = nullptr;
};

}  // namespace pinloop::QvArt
