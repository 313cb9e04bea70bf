#pragma once
// Shown over a locked world: its unlock price and the button that pays it.
// The button is usable only while the unlock can be paid. The world view
// opens and closes the window as the shown world is locked or not.

#include "engine/ui/Event.h"
#include "framework/Events.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

namespace QvArt {
class NewWorldArtWin;
}

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
 public:
  QvArt::NewWorldArtWin* mNewWorldArtWin = nullptr;

  // Shows the price and opens; already open, the price and the button are
  // brought up to date in place.
  void OpenWindow(double unlockCost);
  // Through the window's Instance; nothing when it has no template.
  static void Open(double unlockCost);
  // Closes the window when it is open.
  static void CloseIfOpen();

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void RefreshEnter();

 private:
  void OnCoinOptChange(const LGCoinOptChange&) { RefreshEnter(); }
  void OnEnter();

  engine::ui::Event<>::Id mEnterListener = 0;
};

}  // namespace pinloop
