#pragma once
// Widgets of the coin bar.

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop::QvArt {

class CoinArtWin : public engine::Component {
 public:
  engine::ui::Image* mImgCoin = nullptr;
  engine::ui::Text* mTxtCoin = nullptr;
  engine::GameObject* mGoDiamond = nullptr;
  engine::ui::Image* mImgDiamond = nullptr;
  engine::ui::Text* mTxtDiamond = nullptr;
};

}  // namespace pinloop::QvArt
