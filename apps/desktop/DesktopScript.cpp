/*
 * Plays the --run steps into the game's interface, one call of Step per frame. Parse cuts the text
 * into verb and argument pairs and refuses malformed ones, so Step can rely on their form. Step
 * first lifts a finger left down by the last tap, then counts down a wait, and only then starts
 * the next step. A step that finds no target logs a warning and the script goes on.
 */
#include "DesktopScript.h"

#include <optional>

#include "debug/DebugMgr.h"
#include "debug/DebugPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "ui/LanguagesWindow.h"
#include "ui/NewFloorGetMoreWindow.h"
#include "ui/NewWorldWindow.h"
#include "ui/OfflineWindow.h"
#include "ui/RateWindow.h"
#include "ui/SettingsWindow.h"

namespace pinloop::desktop {

namespace {

std::optional<engine::Vector2> ParsePoint(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::optional<float> x = engine::ParseFloat(text.substr(0, comma));
  const std::optional<float> y = engine::ParseFloat(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return engine::Vector2{*x, *y};
}

// "MainWindow/btnPlay" is looked up as "Win_MainWindow/btnPlay" first and then as written, so
// paths outside such windows work too. Without a slash the whole text is the first name.
engine::GameObject* FindButton(const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash);
  engine::GameObject* object = engine::ui::FindByPath("Win_" + path.substr(0, slash) + rest);
  return object != nullptr ? object : engine::ui::FindByPath(path);
}

// Windows the main screen may not offer a button for, with sample contents.
bool OpenWindowNamed(const std::string& name) {
  if (name == "Settings") SettingsWindow::OpenWindow();
  else if (name == "Rate") RateWindow::OpenWindow();
  else if (name == "Languages") LanguagesWindow::OpenWindow();
  else if (name == "Offline") OfflineWindow::Open(2 * 3600);
  else if (name == "NewFloor") NewFloorGetMoreWindow::Open(2, "", 12345, false);
  else if (name == "NewWorld") NewWorldWindow::Open(2.5e6);
  else return false;
  return true;
}

}  // namespace

bool DesktopScript::Parse(const std::string& text, std::string& error) {
  std::size_t start = 0;
  // For "wait 5;tap 10,20" start goes 0, 7, 17; the text has 16 characters, so 17 ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string step(engine::TrimSpaces(text.substr(start, end - start)));
    start = end + 1;
    // Blank steps, such as after a trailing ';', are skipped; only a text with no step at all is
    // an error.
    if (step.empty()) continue;
    const std::size_t space = step.find(' ');
    ScriptStep s{step.substr(0, space), space == std::string::npos ? "" : std::string(engine::TrimSpaces(step.substr(space)))};
    if (s.verb == "wait" && !engine::ParseInt64(s.arg)) {
      error = "--run: wait needs a number of frames";
      return false;
    }
    if (s.verb == "tap" && !ParsePoint(s.arg)) {
      error = "--run: tap needs X,Y in window pixels";
      return false;
    }
    if (s.verb == "click" && s.arg.empty()) {
      error = "--run: click needs a path";
      return false;
    }
    // An unknown verb makes the whole step a debug label, spaces included: "add coins" becomes the
    // argument of "debug".
    if (s.verb != "wait" && s.verb != "tap" && s.verb != "click" && s.verb != "nodebug" && s.verb != "open") {
      s = {"debug", step};
    }
    mSteps.push_back(std::move(s));
  }
  if (mSteps.empty()) {
    error = "--run needs steps separated by ';'";
    return false;
  }
  return true;
}

void DesktopScript::Step(engine::Vector2 windowSize, engine::Vector2 screenSize) {
  // The lift takes a frame of its own, so the game sees the finger down for a frame before it goes
  // up.
  if (!mRelease.empty()) {
    for (const engine::Vector2 at : mRelease) engine::ui::UIDriver::PointerUpAt(at);
    mRelease.clear();
    return;
  }
  if (mWait > 0) {
    --mWait;
    return;
  }
  if (mNext >= mSteps.size()) return;
  const ScriptStep& s = mSteps[mNext++];
  if (s.verb == "wait") {
    // After "wait 3" the next three calls only count down, and the fourth starts the following
    // step.
    mWait = engine::ParseInt64(s.arg).value_or(0);
  } else if (s.verb == "nodebug") {
    if (DebugPanel* panel = DebugPanel::Instance()) panel->gameObject()->SetActive(false);
  } else if (s.verb == "open") {
    if (!OpenWindowNamed(s.arg)) engine::Log::Warning("--run: no window '" + s.arg + "' to open");
  } else if (s.verb == "tap") {
    // Parse has already refused a tap without a valid point, so there is a value to take.
    const engine::Vector2 p = *ParsePoint(s.arg);
    // Scales and flips as DesktopHost::ToScreen does: in a 540x960 window with 1080x1920 pixels,
    // "tap 10,20" lands at (20, 1880).
    const float sx = windowSize.x > 0 ? screenSize.x / windowSize.x : 1.0F;
    const float sy = windowSize.y > 0 ? screenSize.y / windowSize.y : 1.0F;
    const engine::Vector2 at{p.x * sx, screenSize.y - p.y * sy};
    engine::ui::UIDriver::PointerDownAt(at);
    mRelease.push_back(at);
  } else if (s.verb == "click") {
    engine::GameObject* object = FindButton(s.arg);
    auto* rect = object != nullptr ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    // The step is already used up here, so a button that appears later is not retried; a wait
    // before the click gives it time.
    if (rect == nullptr || !object->activeInHierarchy()) {
      engine::Log::Warning("--run: no active button at " + s.arg);
      return;
    }
    engine::ui::UIDriver::PointerDownAt(rect->ScreenCenter());
    mRelease.push_back(rect->ScreenCenter());
  } else if (!DebugMgr::IsDebug() || !DebugMgr::HasInstance() || !DebugMgr::Instance()->RunDebugMenu(s.arg)) {
    // Reached when debug mode is off, when there is no DebugMgr yet, or when it does not run the
    // label.
    engine::Log::Warning("--run: no debug command '" + s.arg + "'");
  }
}

}  // namespace pinloop::desktop
