/*
 * Holds pointers to the popup's widgets: the template builder fills them in, and the window reads
 * them to show data and attach clicks.
 */
#pragma once
// Widgets of the new-runner-level window.

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class ModelShowArtView;

class NewFloorGetMoreArtWin : public engine::Component {
 public:
  ModelShowArtView* mModelShowView = nullptr;
  engine::ui::Text* mPrice = nullptr;
  QvButton* btnMore = nullptr;
  QvButton* btnOK = nullptr;
};

}  // namespace pinloop::QvArt
