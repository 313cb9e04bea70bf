#pragma once
// Widgets of the settings window. Every button and the language text may be
// absent from a template.

#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace pinloop {
class QvButton;
}

namespace pinloop::QvArt {

class SettingsArtWin : public engine::Component {
 public:
  QvButton* mBtnClose = nullptr;
  QvButton* mBtnSound = nullptr;
  engine::ui::Image* mImgSoundOn = nullptr;
  engine::ui::Image* mImgSoundOff = nullptr;
  QvButton* mBtnMusic = nullptr;
  engine::ui::Image* mImgMusicOn = nullptr;
  engine::ui::Image* mImgMusicOff = nullptr;
  QvButton* mBtnVibration = nullptr;
  engine::ui::Image* mImgVibrationOn = nullptr;
  engine::ui::Image* mImgVibrationOff = nullptr;
  QvButton* mBtnLanguage = nullptr;
  engine::ui::Text* mTxtLanguage = nullptr;
};

}  // namespace pinloop::QvArt
