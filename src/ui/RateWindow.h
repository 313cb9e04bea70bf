#pragma once
// The rating prompt: yes asks for the store's review, then closes; no closes.

#include "engine/ui/Event.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

namespace QvArt {
class RateArtWin;
}

class RateWindow : public BaseWindowWrapper<RateWindow> {
 public:
  QvArt::RateArtWin* mRateArtWin = nullptr;

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  void OnYes();
  // The rating request; the rating service takes this over once it exists.
  static void ShowRate();

  engine::ui::Event<>::Id mYesListener = 0;
  engine::ui::Event<>::Id mNoListener = 0;
};

}  // namespace pinloop
