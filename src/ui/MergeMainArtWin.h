#pragma once
// Widgets of the main screen. Any of them may be absent from a template; the
// window then leaves that part alone.

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class FreeBtnArtView;
class TimeBtnArtView;
class TimeProgressArtView;

class MergeMainArtWin : public engine::Component {
 public:
  // Timers of the running speed boost and profit buff.
  TimeProgressArtView* mSpeedTopBuffView = nullptr;
  TimeProgressArtView* mProfitTopBuffView = nullptr;
  // Income per second of five worlds around the current one; each text is a
  // child of the image of its slot.
  std::vector<engine::ui::Text*> IncomePerSecTxtList;
  std::vector<engine::ui::Image*> IncomePerSecImgList;

  QvButton* btnSttings = nullptr;
  // Parked flying-bonus offers.
  TimeBtnArtView* btnCoins = nullptr;
  TimeBtnArtView* btnBoost = nullptr;
  TimeBtnArtView* btnProfit = nullptr;
  TimeBtnArtView* btnAddHero = nullptr;
  // Holds the model of the runner the add-runner offer gives.
  engine::Transform* mContainerOfHeroModel = nullptr;

  QvButton* btnBalls = nullptr;
  QvButton* btnPre = nullptr;
  QvButton* btnNext = nullptr;
  engine::GameObject* NextRedPoint = nullptr;
  QvButton* mBtnUnlock = nullptr;
  engine::ui::Text* mTxtUnlockCost = nullptr;

  FreeBtnArtView* mFreeIncome = nullptr;
  FreeBtnArtView* mFreeLayout = nullptr;
  FreeBtnArtView* mFreeRunner = nullptr;
  FreeBtnArtView* mFreeMerge = nullptr;
  FreeBtnArtView* mFreePin = nullptr;

  // Kept for templates that carry them; the screen does not drive them.
  QvButton* btnRefresh = nullptr;
  QvButton* btnReassign = nullptr;
  engine::ui::Text* txtIncomePerSec = nullptr;
  engine::GameObject* incomePerSecs = nullptr;
  engine::GameObject* mGuide = nullptr;
};

}  // namespace pinloop::QvArt
