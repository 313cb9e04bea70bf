/*
 * Declares the broadcast records for saves, settings, guide level, windows and flashing text, each
 * a separate type so that listeners can subscribe to just one of them.
 */
#pragma once
// Records of saving, settings, windows and the game as a whole.

#include <string>
#include <utility>

#include "framework/GameEvent.h"

namespace pinloop {

struct LGEventGameSave : GameEvent {};

struct LGEventSettingChange : GameEvent {
  std::string mSettingType;  // the persistent key of the setting
  LGEventSettingChange() = default;
  // The string is taken by value and moved, so a temporary is not copied and the record keeps its
  // own text.
  explicit LGEventSettingChange(std::string settingType) : mSettingType(std::move(settingType)) {}
};

struct LGEventGuideLVChange : GameEvent {
  int mGuideLevel = 0;
  LGEventGuideLVChange() = default;
  explicit LGEventGuideLVChange(int guideLevel) : mGuideLevel(guideLevel) {}
};

struct LGEventOpenWindow : GameEvent {
  std::string mName;
  LGEventOpenWindow() = default;
  explicit LGEventOpenWindow(std::string name) : mName(std::move(name)) {}
};

struct LGEventCloseWindow : GameEvent {
  std::string mName;
  LGEventCloseWindow() = default;
  explicit LGEventCloseWindow(std::string name) : mName(std::move(name)) {}
};

struct LGFlashTxt : GameEvent {
  std::string mFlashTxt;
  bool mIsShow = false;
  float mSecs = 0;
  LGFlashTxt() = default;
  // mSecs is stored as given; nothing here limits it or ties it to mIsShow.
  LGFlashTxt(std::string flashTxt, bool isShow, float secs) : mFlashTxt(std::move(flashTxt)), mIsShow(isShow), mSecs(secs) {}
};

}  // namespace pinloop
