#pragma once
// Widgets of a parked flying-bonus offer: its button and the time it stays.

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class TimeBtnArtView : public engine::Component {
 public:
  QvButton* btnMain = nullptr;
  engine::ui::Text* txtLeftTime = nullptr;
};

}  // namespace pinloop::QvArt
