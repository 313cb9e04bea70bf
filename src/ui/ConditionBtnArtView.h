#pragma once
// Widgets of a collect-or-watch button: the button, the reward text and the
// advert badge.

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class ConditionBtnArtView : public engine::Component {
 public:
  QvButton* btnMain = nullptr;
  engine::ui::Text* txtReward = nullptr;
  engine::GameObject* goADInfo = nullptr;
};

}  // namespace pinloop::QvArt
