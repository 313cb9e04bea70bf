#pragma once
// Widgets of a purchase button: the button, a secondary text (kept hidden),
// the price, and the advert badge with the price shown on it.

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

class FreeBtnArtView : public engine::Component {
 public:
  QvButton* btnMain = nullptr;
  engine::ui::Text* txtSubDesc = nullptr;
  engine::ui::Text* txtCost = nullptr;
  engine::GameObject* goADInfo = nullptr;
  engine::ui::Text* txtAdDesc = nullptr;
};

}  // namespace pinloop::QvArt
