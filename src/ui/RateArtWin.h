#pragma once
// Widgets of the rating prompt.

#include "engine/Component.h"

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class RateArtWin : public engine::Component {
 public:
  QvButton* btnYes = nullptr;
  QvButton* btnNo = nullptr;
};

}  // namespace pinloop::QvArt
