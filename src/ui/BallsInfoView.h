#pragma once
// One row of the runner gallery: the model of its level (or the lock), the
// number owned, what one runner of that level earns per pass, the button that
// grants the level's free runner once per world for a rewarded advert, and
// the button that opens the runner choice for the level.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Event.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace pinloop {

class FactoryInfo;
class QvButton;

class BallsInfoView : public engine::ComponentOf<BallsInfoView> {
 public:
  engine::ui::Text* mCountTxt = nullptr;
  engine::ui::Text* mPriceTxt = nullptr;
  engine::GameObject* mLock = nullptr;
  // Holds the model.
  engine::GameObject* mUnlock = nullptr;
  QvButton* mBtnAd = nullptr;
  // Opens the runner choice; optional.
  QvButton* mBtnLook = nullptr;
  // "Lv.N"; optional.
  engine::ui::Text* mLevelTxt = nullptr;
  int mLevel = 0;

  void SetData(int level);
  void Unlocked(int level);
  void Locked();
  void ShowModel(int level);
  void OnBtnAD();
  void OnBtnLook();
  void ClearData();

  // The model shown; null when none.
  engine::GameObject* mModel() const { return mModelHandle.Get(); }

 protected:
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void RefreshCount(const FactoryInfo& world);
  void Unsubscribe();
  // The reward of the free-runner advert of world facID.
  void OnFreeRunner(int facID, int level);

  engine::Handle<engine::GameObject> mModelHandle;
  engine::ui::Event<>::Id mAdListener = 0;
  engine::ui::Event<>::Id mLookListener = 0;
};

}  // namespace pinloop
