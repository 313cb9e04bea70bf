/*
 * Wraps a DebugMenu, measures the frame rate, and computes button positions and label looks for
 * drawing. Registration and running are passed straight to the menu. In a debug build Update does
 * two jobs: it counts frames, and on a frame with a key press it runs the commands bound to that
 * key.
 */
#include "debug/DebugMgr.h"

#include <utility>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "refdata/Util.h"

namespace pinloop {

void DebugMgr::InitSingleton() {
  AddDebugMenu("60FPS", [] { engine::Application::SetTargetFrameRate(60); });
}

void DebugMgr::AddDebugMenu(std::string menuName, std::function<void()> action) {
  mMenu.AddDebugMenu(std::move(menuName), std::move(action));
}

void DebugMgr::AddDebugMenu(std::string menuName, engine::KeyCode keyCode, std::function<void()> action) {
  mMenu.AddDebugMenu(std::move(menuName), keyCode, std::move(action));
}

void DebugMgr::DebugForever(std::function<std::string()> func) { mMenu.DebugForever(std::move(func)); }

void DebugMgr::Update() {
  if (!IsDebug()) return;
  ++frames;
  // Real time: the figure should not follow the time scale.
  const auto now = static_cast<float>(engine::Time::unscaledTime());
  if (now - lastFrameTime >= frameUpdateInterval) {
    // 30 frames in 0.5 seconds give 60. It divides by the time really elapsed, since a frame
    // seldom ends exactly on the interval.
    fps = static_cast<float>(frames) / (now - lastFrameTime);
    frames = 0;
    lastFrameTime = now;
  }
  // Most frames have no key pressed: one look instead of one per command.
  if (!engine::Input::anyKeyDown()) return;
  // Commands added by an action wait for the next press.
  const std::size_t count = Menus().size();
  for (std::size_t i = 0; i < count; ++i) {
    const engine::KeyCode key = Menus()[i].mKeyCode;
    if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) RunDebugMenuAt(i);
  }
}

std::string DebugMgr::FpsText() const { return engine::Format("fps:{0}", fps); }

DebugMgr::ButtonRect DebugMgr::AddButtonRect(int xIndex, int yIndex) const {
  // With the default fields, column 2 of row 1 starts at x = 40 + 2 * 200 = 440 and y = 0 + 1 * 70
  // = 70.
  return {initPosX + xIndex * width, initPosY + yIndex * height, width, height};
}

DebugMgr::TriangleLabelLook DebugMgr::LookOfTriangleLabel(int triangleCount, int vertexCount) const {
  TriangleLabelLook look;
  look.text = Util::ShortStr(_IsShowVertex ? vertexCount : triangleCount);
  // 2500 triangles give 30 + 2 = 32, as the division drops the rest. Size and colour follow the
  // triangles even when the text shows vertices.
  look.fontSize = mBaseFontSize + triangleCount / 1000;
  look.color = triangleCount < mBigThan ? mDefaultColor : mBigThanColor;
  return look;
}

}  // namespace pinloop
