#pragma once
// Widgets of the flying-bonus overlay: the plane, its button and one reward
// model per reward type, each named after its type.

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class FlyWrapperArtWin : public engine::Component {
 public:
  engine::Transform* mFlyRewardTrans = nullptr;
  QvButton* btnReward = nullptr;
  engine::GameObject* rewardModelContainer = nullptr;
};

}  // namespace pinloop::QvArt
