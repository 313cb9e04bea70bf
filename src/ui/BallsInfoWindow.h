#pragma once
// The runner gallery: one row per runner level 1 to 8 of the current world,
// made once from the row template and refreshed at every opening. The rows'
// models come from the pool when the gallery opens and go back when it closes.

#include "engine/Math.h"
#include "engine/ui/Event.h"
#include "ui/BaseWindowWrapper.h"

namespace engine {
class GameObject;
}

namespace pinloop {

class BallsInfoView;
class QvButton;

class BallsInfoWindow : public BaseWindowWrapper<BallsInfoWindow> {
 public:
  static constexpr int kRowCount = 8;
  static constexpr float kDefaultModelScaleMul = 80;

  // The row template, a child of the row container.
  engine::GameObject* mItem = nullptr;
  QvButton* mCloseBtn = nullptr;
  // Scale and local rotation of a gallery model.
  float mModelScaleMul = kDefaultModelScaleMul;
  engine::Vector3 mModelEulerAngles = engine::Vector3::Zero();
  // The copies of the row template go below it, this far apart.
  float mRowStep = 130;

  void OpenWin();
  void OnCloseClick();

  // The row of level i + 1; null before the first opening.
  BallsInfoView* Row(int i) const;

  void InitMsg() override;
  void ClearMsg() override;

 private:
  void OnLookChanged(int facID, int level);

  engine::ui::Event<>::Id mCloseListener = 0;
  int mLookConnection = 0;
};

}  // namespace pinloop
