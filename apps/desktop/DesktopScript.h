#pragma once
// Steps the player runs by itself once the game is Ready (`--run`), so a
// screenshot can show a window that needs taps or debug commands to appear.
// Steps are separated by ';':
//   wait N        let N frames pass
//   click PATH    tap the centre of a button; the first name is a window
//                 ("MainWindow/btnSttings" is "Win_MainWindow/btnSttings")
//   tap X,Y       tap a point of the window, in pixels from its top-left
//   nodebug       hide the debug panel
//   open NAME     open Settings, Rate, Languages, Offline, NewFloor or NewWorld
//                 (the last three with sample contents)
//   anything else a debug command, by its label ("加钱", "飞行金币")
// One step a frame; a tap holds for one frame.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace pinloop::desktop {

class DesktopScript {
 public:
  // False with a one-line error for an empty or malformed step.
  bool Parse(const std::string& text, std::string& error);
  bool empty() const { return mSteps.empty(); }
  bool done() const { return mNext >= mSteps.size() && mRelease.empty(); }
  // One frame of the script; window and screen sizes turn tap points into screen pixels.
  void Step(engine::Vector2 windowSize, engine::Vector2 screenSize);

 private:
  struct ScriptStep {
    std::string verb;
    std::string arg;
  };
  std::vector<ScriptStep> mSteps;
  std::size_t mNext = 0;
  long long mWait = 0;
  // The screen point of a tap whose finger lifts on the next frame.
  std::vector<engine::Vector2> mRelease;
};

}  // namespace pinloop::desktop
