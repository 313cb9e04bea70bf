/*
 * Stores commands and information callbacks in two lists and runs the commands by label, index or
 * key. Every way of running ends in RunAction and tests the debug switch first. The lists are
 * walked by index and a callback is copied before its call, because it may add entries and make
 * the vector move its storage.
 */
#include "debug/DebugMenu.h"

#include <utility>

namespace pinloop {

namespace {

// A copy: the action may register more commands and move the list.
void RunAction(const DebugMenuItem& item) {
  const std::function<void()> action = item.mAction;
  // Calling an empty function would throw std::bad_function_call.
  if (action) action();
}

}  // namespace

void DebugMenu::AddDebugMenu(std::string menuName, std::function<void()> action) {
  AddDebugMenu(std::move(menuName), engine::KeyCode::None, std::move(action));
}

void DebugMenu::AddDebugMenu(std::string menuName, engine::KeyCode keyCode, std::function<void()> action) {
  _menus.push_back({std::move(menuName), keyCode, std::move(action)});
}

void DebugMenu::DebugForever(std::function<std::string()> func) {
  // Unlike a command, a line is dropped and not stored while the switch is off.
  if (!mIsDebug || !func) return;
  mDebugInfoForever.push_back(std::move(func));
}

// With duplicate labels, the later ones are reached only by index or key.
bool DebugMenu::RunMenu(std::string_view menuName) {
  if (!mIsDebug) return false;
  for (std::size_t i = 0; i < _menus.size(); ++i) {
    if (_menus[i].mName == menuName) return RunMenuAt(i);
  }
  return false;
}

bool DebugMenu::RunMenuAt(std::size_t index) {
  if (!mIsDebug || index >= _menus.size()) return false;
  RunAction(_menus[index]);
  // True means the index existed, even if its action was empty.
  return true;
}

int DebugMenu::RunShortcut(engine::KeyCode keyCode) {
  if (!mIsDebug || keyCode == engine::KeyCode::None) return 0;
  int ran = 0;
  // Commands added by an action wait for the next press.
  const std::size_t count = _menus.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_menus[i].mKeyCode != keyCode) continue;
    RunAction(_menus[i]);
    ++ran;
  }
  return ran;
}

std::vector<std::string> DebugMenu::InfoLines() const {
  std::vector<std::string> lines;
  lines.reserve(mDebugInfoForever.size());
  // By index: a line may add another, which then shows from the next read.
  const std::size_t count = mDebugInfoForever.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::function<std::string()> func = mDebugInfoForever[i];
    lines.push_back(func());
  }
  return lines;
}

std::string DebugMenu::InfoText() const {
  std::string text;
  const std::vector<std::string> lines = InfoLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace pinloop
