#pragma once
// Widgets of one model slot: the button that selects it, the container the
// model turns in and the two highlights.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class ModelShowArtView : public engine::Component {
 public:
  QvButton* mMainBtn = nullptr;
  // Parent of the model; it is what turns. Its scale sizes the model.
  engine::GameObject* mModelRotateContainer = nullptr;
  // Highlights; either may be absent.
  engine::GameObject* mSelectedEffect = nullptr;
  engine::GameObject* mFinalSelectEffect = nullptr;
  bool mIsRotate = true;
  float mStartAngleY = 0;
  float mEndAngleY = 360;
  // Seconds per turn.
  float mRotateTime = 5;
  // The layer a model gets back when it leaves the slot (the world's layer).
  int mModelLayer = 0;
};

}  // namespace pinloop::QvArt
