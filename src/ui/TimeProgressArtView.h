#pragma once
// Widgets of a running-boost timer: a fill that empties as the time runs out
// and the time left.

#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace pinloop::QvArt {

class TimeProgressArtView : public engine::Component {
 public:
  engine::ui::Image* imgProgress = nullptr;
  engine::ui::Text* txtLeftTime = nullptr;
};

}  // namespace pinloop::QvArt
