#pragma once
// The player's window: an SDL2 window with a GL ES 3 context, the game's
// store and boot, and the frame loop that turns window events into engine
// input and draws each frame.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "DesktopScript.h"
#include "engine/Math.h"
#include "render/Renderer.h"

namespace pinloop::desktop {

class DesktopHost {
 public:
  // Exit codes: a window cannot be had (no display), or something else failed.
  static constexpr int kNoDisplay = 2;
  static constexpr int kFailure = 1;

  explicit DesktopHost(DesktopOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // The whole run; the process exit code.
  int Run();

 private:
  int Open();
  // SDL, the window and its GL context.
  int OpenWindow();
  void Close();
  // False once the window was asked to close.
  bool HandleEvents();
  void HandleEvent(const SDL_Event& event);
  void UpdateScreenSize();
  // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
  engine::Vector2 ToScreen(float windowX, float windowY) const;
  int PointerForFinger(SDL_FingerID finger, bool pressing);
  bool SaveScreenshot();

  DesktopOptions mOptions;
  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  std::unique_ptr<render::Renderer> mRenderer;
  bool mBooted = false;
  bool mSdlStarted = false;
  int mPixelWidth = 0;
  int mPixelHeight = 0;
  int mWindowWidth = 0;
  int mWindowHeight = 0;
  // Touch fingers to engine pointer ids, while they touch.
  std::map<SDL_FingerID, int> mFingers;
  DesktopScript mScript;
  // This frame is run but not drawn (--draw-last).
  bool mSkipDrawing = false;
};

}  // namespace pinloop::desktop
