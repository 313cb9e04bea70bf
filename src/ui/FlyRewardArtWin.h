#pragma once
// Widgets of the flying-bonus reward window, with one icon per reward.

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class FlyRewardArtWin : public engine::Component {
 public:
  // The panel that pops in.
  engine::GameObject* bg = nullptr;
  QvButton* btnClose = nullptr;
  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  // Holds the runner model of an AddHero reward; may be absent. Its scale
  // sizes the model.
  engine::GameObject* mContainerOfHeroModel = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Text* txtReward = nullptr;
  // The claim button.
  QvButton* btnSumit = nullptr;
  std::string Sprite_FLY_Coin = "fly_coin";
  std::string Sprite_FLY_AutoCollect = "fly_autocollect";
  std::string Sprite_FLY_Boost = "fly_boost";
  std::string Sprite_FLY_AddRunner = "fly_addrunner";
  std::string Sprite_FLY_profit = "fly_profit";
};

}  // namespace pinloop::QvArt
