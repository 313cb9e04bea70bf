#pragma once
// The debug manager: developer commands and live information lines for the
// debug panel, and the look of the mesh labels. Everything it shows or runs
// is gated by the build's debug switch; in a release build registering still
// stores commands, but nothing reads shortcuts or runs them.
//
// The panel that shows all this on screen is DebugPanel; scripts and tests
// can also run commands by label or shortcut through the calls below.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/DebugMenu.h"
#include "debug/DebugSwitch.h"
#include "engine/Input.h"
#include "engine/ui/Color.h"
#include "framework/QvSingleton.h"

namespace pinloop {

class DebugMgr : public QvSingletonMonoBehavior<DebugMgr> {
 public:
  struct ButtonRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  struct TriangleLabelLook {
    std::string text;
    int fontSize = 0;
    engine::ui::Color color;
  };

  static constexpr bool IsDebug() { return kDebugMenuBuild; }
  bool IsShowTriangleNum() const { return IsDebug() && _IsShowTriangleNum; }

  void AddDebugMenu(std::string menuName, std::function<void()> action);
  void AddDebugMenu(std::string menuName, engine::KeyCode keyCode, std::function<void()> action);
  void DebugForever(std::function<std::string()> func);

  const std::vector<DebugMenuItem>& Menus() const { return mMenu.Menus(); }
  bool RunDebugMenu(std::string_view menuName) { return mMenu.RunMenu(menuName); }
  bool RunDebugMenuAt(std::size_t index) { return mMenu.RunMenuAt(index); }
  int RunDebugShortcut(engine::KeyCode keyCode) { return mMenu.RunShortcut(keyCode); }
  std::vector<std::string> DebugInfoLines() const { return mMenu.InfoLines(); }
  std::string DebugInfoText() const { return mMenu.InfoText(); }
  std::string FpsText() const;

  // Where the panel draws the button in column xIndex, row yIndex.
  ButtonRect AddButtonRect(int xIndex, int yIndex) const;
  TriangleLabelLook LookOfTriangleLabel(int triangleCount, int vertexCount) const;

  float frameUpdateInterval = 0.5F;
  float lastFrameTime = 0;
  int frames = 0;
  float fps = 0;
  bool mIsHiden = false;
  bool isOpen = false;
  bool _IsShowTriangleNum = false;
  bool _IsShowVertex = false;
  int mBaseFontSize = 30;
  engine::ui::Color mDefaultColor = engine::ui::Color::White();
  int mBigThan = 2000;
  engine::ui::Color mBigThanColor{1, 0, 0, 1};
  int initPosY = 0;
  int initPosX = 40;
  int width = 200;
  int height = 70;

 protected:
  void InitSingleton() override;
  // Counts the frame rate and reads the shortcut keys.
  void Update() override;

 private:
  DebugMenu mMenu{IsDebug()};
};

}  // namespace pinloop
