#pragma once
// After a merge made a new highest runner level: the new runner turning in
// its slot and what it earns per pass. OK closes (with an interstitial
// chance when asked); "more" closes and offers a free runner of the highest
// level for a rewarded advert.

#include <memory>
#include <string>

#include "engine/ui/Event.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

class ModelShowView;
namespace QvArt {
class NewFloorGetMoreArtWin;
}

class NewFloorGetMoreWindow : public BaseWindowWrapper<NewFloorGetMoreWindow> {
 public:
  NewFloorGetMoreWindow();
  ~NewFloorGetMoreWindow() override;

  QvArt::NewFloorGetMoreArtWin* mNewFloorArtWin = nullptr;
  std::unique_ptr<ModelShowView> mModelShowView;
  int mHeroLV = 0;
  bool mShowAD = false;

  // prefabPath: the model resource path of the new runner.
  void OpenWindow(int level, const std::string& prefabPath, double unitPrice, bool showAD);
  // Through the window's Instance; nothing when it has no template.
  static void Open(int level, const std::string& prefabPath, double unitPrice, bool showAD);

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  void DestroyUI() override;

  void OnOK();
  void OnMore();

 private:
  engine::ui::Event<>::Id mOKListener = 0;
  engine::ui::Event<>::Id mMoreListener = 0;
};

}  // namespace pinloop
