#pragma once
// Settings: vibration and language. The sound and music buttons stay hidden
// for the life of the window; their handlers remain wired.

#include <vector>

#include "engine/ui/Event.h"
#include "framework/Events.h"
#include "ui/BaseWindowWrapper.h"

namespace pinloop {

class QvButton;
namespace QvArt {
class SettingsArtWin;
}

class SettingsWindow : public BaseWindowWrapper<SettingsWindow> {
 public:
  QvArt::SettingsArtWin* mSettingsArtWin = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Refresh();

 private:
  void OnSettingChange(const LGEventSettingChange& e);
  void Listen(QvButton* button, void (SettingsWindow::*action)());
  void OnClickClose();
  void OnSound();
  void OnMusic();
  void OnVibration();
  void OnLang();

  std::vector<std::pair<QvButton*, engine::ui::Event<>::Id>> mListeners;
};

}  // namespace pinloop
