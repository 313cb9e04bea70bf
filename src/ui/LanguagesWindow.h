#pragma once
// The language list: one button per offered language; choosing one closes
// the window and makes it the game's language.

#include <vector>

#include "engine/ui/Event.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

class QvButton;
namespace QvArt {
class LanguagesArtWin;
}

class LanguagesWindow : public BaseWindowWrapper<LanguagesWindow> {
 public:
  QvArt::LanguagesArtWin* mLanguagesArtWin = nullptr;
  std::vector<QvButton*> mBtns;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Refresh();
  void OnClickLang(int index);

 private:
  engine::ui::Event<>::Id mCloseListener = 0;
};

}  // namespace pinloop
