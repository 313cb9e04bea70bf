#pragma once
// The developer commands and live information lines behind the debug panel.
// Commands are kept in registration order, duplicates included. With the
// switch off everything is inert: commands are still stored, but nothing
// runs them and information lines are not collected.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace pinloop {

struct DebugMenuItem {
  std::string mName;
  engine::KeyCode mKeyCode = engine::KeyCode::None;  // None: no shortcut
  std::function<void()> mAction;
};

class DebugMenu {
 public:
  explicit DebugMenu(bool isDebug) : mIsDebug(isDebug) {}

  bool IsDebug() const { return mIsDebug; }

  void AddDebugMenu(std::string menuName, std::function<void()> action);
  void AddDebugMenu(std::string menuName, engine::KeyCode keyCode, std::function<void()> action);
  void DebugForever(std::function<std::string()> func);

  const std::vector<DebugMenuItem>& Menus() const { return _menus; }
  // The first command with exactly this label; false when there is none or the switch is off.
  bool RunMenu(std::string_view menuName);
  bool RunMenuAt(std::size_t index);
  // Every command bound to the key, in order; the number run.
  int RunShortcut(engine::KeyCode keyCode);

  std::vector<std::string> InfoLines() const;
  // The lines joined by "\n", as the panel shows them.
  std::string InfoText() const;

 private:
  bool mIsDebug;
  std::vector<std::function<std::string()>> mDebugInfoForever;
  std::vector<DebugMenuItem> _menus;
};

}  // namespace pinloop
