#pragma once
// The runner choice: up to RANGE candidate models side by side. OK reports
// the chosen index in UIEventHeroSelected; the advert button re-draws it with
// a highlight that hops from slot to slot, slows down and finally lands on a
// slot other than the one chosen before.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

class ModelShowView;
namespace QvArt {
class HeroSelectArtWin;
}

class HeroSelectWindow : public BaseWindowWrapper<HeroSelectWindow> {
 public:
  HeroSelectWindow();
  ~HeroSelectWindow() override;

  QvArt::HeroSelectArtWin* mHeroSelectArtWin = nullptr;
  // One per art slot.
  std::vector<std::unique_ptr<ModelShowView>> mModelShowViews;
  int mSelecteIndex = 0;
  // The runner level the choice is for.
  int mHeroLV = 0;
  bool mStartRandom = false;
  float mPassTime = 0;
  float mCurPassTime = 0;
  float mRandomInterval = 0;

  // prefabs: model resource paths, one per slot.
  void OpenWindow(int heroLV, const std::vector<std::string>& prefabs);
  void SelectIndex(int index);
  void FinalSelectIndex(int index);
  // Starts the spin (the reward of the re-draw advert).
  void OnReselect();
  int RandomIndex(bool ignoreSlected) const;
  void OnBtnAD();
  void OnOKClick();
  // The number of candidates a draw picks from: RANGE, but never a slot left
  // without a model.
  int DrawRange() const;

  void InitCtrl() override;
  void LogicUpdate() override;
  void InitMsg() override;
  void ClearMsg() override;
  void DestroyUI() override;

 private:
  void SetOKInteractable(bool interactable);

  // Slots given a model by the last OpenWindow.
  int mShownCount = 0;
  engine::ui::Event<>::Id mADListener = 0;
  engine::ui::Event<>::Id mOKListener = 0;
};

}  // namespace pinloop
