#pragma once
// Widgets and tuning of the runner choice: the candidate slots, the re-draw
// and OK buttons, and the timing of the spinning highlight.

#include <vector>

#include "engine/Component.h"

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class ModelShowArtView;

class HeroSelectArtWin : public engine::Component {
 public:
  // Re-draws the choice for a rewarded advert.
  QvButton* bntAD = nullptr;
  QvButton* btnOK = nullptr;
  std::vector<ModelShowArtView*> mModelShowViews;
  int mDefaultIndex = 0;
  // Number of candidates the draw picks from.
  int RANGE = 3;
  // Seconds the spin lasts.
  float RANDOM_TIME = 2;
  // First step interval of the highlight, in seconds.
  float mBaseRandomInterval = 0.04F;
  // Growth of the step interval per second of spin.
  float mAccel = 0.1F;
};

}  // namespace pinloop::QvArt
