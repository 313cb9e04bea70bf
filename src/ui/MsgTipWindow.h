#pragma once
// The short message tip: shows a text for closeTime seconds, then closes
// after a short closing animation. A tap shortens the first part only;
// showing another text while it is up replaces the text in place.

#include <string>

#include "engine/RoutineHost.h"
#include "engine/ui/Event.h"
#include "framework/Signal.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

namespace QvArt {
class MsgTipArtWin;
}

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
 public:
  static constexpr float kCloseAnimTime = 0.5F;

  QvArt::MsgTipArtWin* mMsgTipArtWin = nullptr;
  float curTime = 0;
  float closeTime = 1.5F;
  engine::RoutineHandle coDelay;

  void ShowTip(const std::string& titleStr);
  // Every text shown, for hosts and tests that follow the tips.
  static Signal<const std::string&>& OnTipShown();

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  bool IsClosing() const;

 protected:
  void Update() override;

 private:
  void OnClickClose();
  engine::Routine CloseAfterAnim();
  engine::ui::Event<>::Id mCloseListener = 0;
};

}  // namespace pinloop
