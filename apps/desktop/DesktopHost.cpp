/*
 * Runs the game in an SDL window from start to exit code. Run calls Open, which sets up the
 * script, window, renderer, save store and audio before it boots the game, then loops: drain the
 * events, Tick the engine, advance the script, save a screenshot if this is the last frame, swap.
 * Drawing happens in the render hook that Open installs, and mSkipDrawing, set just before each
 * Tick, tells the hook to leave a frame out. Close takes everything down in reverse dependency
 * order and copes with an Open that stopped halfway.
 */
#include "DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "KeyMap.h"
#include "PlatformScope.h"
#include "SdlAudioOutput.h"
#include "ScreenshotInfo.h"
#include "app/Boot.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SaveLocation.h"
#include "engine/SqlitePrefStore.h"
#include "persist/DataMgr.h"
#include "engine/audio/Audio.h"

namespace pinloop::desktop {

namespace {
// Seconds of game time per frame in a run with a frame limit, whatever the real time: 120 frames
// are two seconds of game.
constexpr double kFixedStep = 1.0 / 60.0;
constexpr const char* kUseSim = "pinloop-sim runs the same game without a window";
}  // namespace

DesktopHost::DesktopHost(DesktopOptions options) : mOptions(std::move(options)) {}

DesktopHost::~DesktopHost() { Close(); }

int DesktopHost::OpenWindow() {
  // The screen may sleep and the compositor may stay: a game window is no reason to change either.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A driver named in the environment skips these checks and is left for SDL_Init to try.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    const bool x11 = SDL_getenv("DISPLAY") != nullptr;
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (!x11 && !wayland) {
      std::fprintf(stderr, "pinloop: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); %s\n",
                   kUseSim);
      return kNoDisplay;
    }
    // Trying a Wayland that is not there only prints noise.
    if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // Lives to the end of the function, so it covers SDL_Init as well as making the window and the
  // context.
  const PlatformScope platform;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pinloop: no display to open a window on (%s); %s\n", SDL_GetError(), kUseSim);
    return kNoDisplay;
  }
  // Set before the driver check below, so that Close also shuts SDL down when that check turns the
  // driver away.
  mSdlStarted = true;
  // SDL falls back to drawing off screen when there is no display; that is
  // no window for a player, unless someone asked for that driver by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // The x11 choice above is a hint and not an environment variable, so this still tells only what
  // was set from outside.
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    std::fprintf(stderr, "pinloop: no display to open a window on (only the %s video driver); %s\n", driver.c_str(),
                 kUseSim);
    return kNoDisplay;
  }
  // SDL reads these attributes when it makes the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  mWindow = SDL_CreateWindow("pinloop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mOptions.width,
                             mOptions.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (mWindow == nullptr) {
    std::fprintf(stderr, "pinloop: cannot open a window: %s\n", SDL_GetError());
    return kFailure;
  }
  mContext = SDL_GL_CreateContext(mWindow);
  if (mContext == nullptr) {
    std::fprintf(stderr, "pinloop: no OpenGL ES 3.0 context on this display: %s\n", SDL_GetError());
    return kFailure;
  }
  // A timed run goes as fast as it can; a played one follows the display.
  SDL_GL_SetSwapInterval(mOptions.frames > 0 ? 0 : 1);
  return 0;
}

// Returns 0 or the exit code. On failure it leaves what it had already opened for Close to
// release.
int DesktopHost::Open() {
  // Parsed first, so a malformed script is reported before any window appears.
  if (std::string error; !mOptions.run.empty() && !mScript.Parse(mOptions.run, error)) {
    std::fprintf(stderr, "pinloop: %s\n", error.c_str());
    return kFailure;
  }
  if (const int failed = OpenWindow(); failed != 0) return failed;

  mRenderer = std::make_unique<render::Renderer>();
  std::string error;
  bool ready = false;
  {
    // The driver compiles the shaders here.
    const PlatformScope platform;
    ready = mRenderer->Init(error);
  }
  if (!ready) {
    std::fprintf(stderr, "pinloop: %s\n", error.c_str());
    return kFailure;
  }

  std::optional<std::filesystem::path> saveDir;
  if (!mOptions.saveDir.empty()) saveDir = mOptions.saveDir;
  const std::filesystem::path saveFile = engine::SaveFilePath(saveDir);
  auto store = engine::SqlitePrefStore::Open(saveFile);
  if (!store) {
    std::fprintf(stderr, "pinloop: cannot open a save file at %s\n", saveFile.string().c_str());
    return kFailure;
  }
  // The last step that can return a failure is behind us, so a failed Open never leaves a store
  // installed, and Close needs to uninstall it only after a boot.
  engine::Prefs::Install(std::move(store));

  UpdateScreenSize();
  // The hook captures this and uses mRenderer, so Close has to remove it before the renderer goes.
  engine::Engine::Get().SetRenderHook([this] {
    if (mSkipDrawing) return;
    // The driver builds its shader variants and caches lazily while drawing.
    const PlatformScope platform;
    mRenderer->Render(mPixelWidth, mPixelHeight);
  });
  InstallAudioOutput();
  BootGame();
  mBooted = true;
  return 0;
}

// Runs after a failed Open, at the end of Run and again from the destructor. Each flag and pointer
// is cleared once handled, so a second call finds nothing left to release.
void DesktopHost::Close() {
  if (mBooted) {
    // The game quits first, while the engine, the preferences and the audio output it may use are
    // still in place.
    QuitGame();
    mBooted = false;
    engine::Engine::Get().SetRenderHook(nullptr);
    engine::Engine::Get().Reset();
    engine::Prefs::Uninstall();
    // The device closes while SDL is still there.
    engine::Audio::SetOutput(nullptr);
  }
  // GL objects go while their context is still there.
  const PlatformScope platform;
  // The renderer's destructor deletes GL objects in whichever context is current, so ours is made
  // current first.
  if (mContext != nullptr) SDL_GL_MakeCurrent(mWindow, mContext);
  mRenderer.reset();
  if (mContext != nullptr) SDL_GL_DeleteContext(mContext);
  mContext = nullptr;
  if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
  mWindow = nullptr;
  if (mSdlStarted) SDL_Quit();
  mSdlStarted = false;
}

int DesktopHost::Run() {
  if (const int failed = Open(); failed != 0) {
    Close();
    return failed;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // Read after Open, so the time spent booting does not count into the first frame's dt.
  Uint64 last = SDL_GetPerformanceCounter();
  long long frame = 0;
  int exitCode = 0;
  while (HandleEvents()) {
    double dt = kFixedStep;
    if (mOptions.frames == 0) {
      const Uint64 now = SDL_GetPerformanceCounter();
      dt = static_cast<double>(now - last) / static_cast<double>(frequency);
      last = now;
    }
    // Here frame counts the frames already run, so frame + 1 is the one about to run. With frames
    // 100 and drawLast 10, frames 1 to 90 are skipped and 91 to 100 drawn. A time-to-ready run
    // draws every frame, as any of them may be the one it measures.
    mSkipDrawing = mOptions.frames > 0 && mOptions.drawLast > 0 && !mOptions.timeToReady &&
                   frame + 1 <= mOptions.frames - mOptions.drawLast;
    engine::Engine::Get().Tick(dt);
    ++frame;
    // The step comes after this frame's Tick, so the engine next ticks with its effects in the
    // following pass. HasInstance is asked first, so polling does not touch the manager before it
    // exists.
    if (!mScript.done() && DataMgr::HasInstance() && DataMgr::Instance()->mStatus() == GameMainStatus::Ready) {
      mScript.Step({static_cast<float>(mWindowWidth), static_cast<float>(mWindowHeight)},
                   {static_cast<float>(mPixelWidth), static_cast<float>(mPixelHeight)});
    }
    bool lastFrame = mOptions.frames > 0 && frame >= mOptions.frames;
    if (mOptions.timeToReady && DataMgr::HasInstance() && DataMgr::Instance()->mStatus() == GameMainStatus::Ready) {
      // The frame counts once the driver has drawn it, not when it was asked to.
      mRenderer->Finish();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - mOptions.started;
      std::printf("pinloop: first frame with the game Ready after %.1f ms (frame %lld)\n", took.count(), frame);
      std::fflush(stdout);
      // Ends the run here even when no frame limit was given.
      lastFrame = true;
    }
    // Read before the swap: the back buffer holds this frame.
    if (lastFrame && !SaveScreenshot()) exitCode = kFailure;
    if (!mSkipDrawing) SDL_GL_SwapWindow(mWindow);
    if (lastFrame) break;
  }
  // A run closed by hand has no frame limit: its last frame is the one on the screen.
  if (mOptions.frames == 0 && !SaveScreenshot()) exitCode = kFailure;
  Close();
  return exitCode;
}

// True also when no output was asked for. The info file comes first, and a failure there returns
// before the PNG is tried.
bool DesktopHost::SaveScreenshot() {
  if (!mOptions.screenshotInfo.empty()) {
    std::ofstream out(mOptions.screenshotInfo, std::ios::binary | std::ios::trunc);
    out << ScreenshotInfoJson(mPixelWidth, mPixelHeight);
    // The stream buffers its output, so a full disk may show only at the flush. A file that could
    // not be opened fails here too.
    if (!out.flush()) {
      std::fprintf(stderr, "pinloop: screenshot info not written to %s\n", mOptions.screenshotInfo.c_str());
      return false;
    }
  }
  if (mOptions.screenshot.empty()) return true;
  const render::RgbaImage image = mRenderer->ReadPixels(mPixelWidth, mPixelHeight);
  std::string error;
  if (!render::WritePng(mOptions.screenshot, image, error)) {
    std::fprintf(stderr, "pinloop: screenshot not written: %s\n", error.c_str());
    return false;
  }
  engine::Log::Info("Screenshot written to " + mOptions.screenshot);
  return true;
}

// A quit request does not stop the draining: events queued behind it are still handled, and Run
// then leaves the loop without another Tick.
bool DesktopHost::HandleEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
    else HandleEvent(event);
  }
  return open;
}

// Both sizes are read together because ToScreen scales by their ratio; one stale size would shift
// every click.
void DesktopHost::UpdateScreenSize() {
  SDL_GetWindowSize(mWindow, &mWindowWidth, &mWindowHeight);
  SDL_GL_GetDrawableSize(mWindow, &mPixelWidth, &mPixelHeight);
  engine::Input::SetScreenSize(mPixelWidth, mPixelHeight);
}

// With a 540x960 window and a 1080x1920 drawable, a click at (100, 200) becomes (200, 1920 - 400)
// = (200, 1520). A window size of 0 gives a scale of 1 instead of a division by zero.
engine::Vector2 DesktopHost::ToScreen(float windowX, float windowY) const {
  // The drawable can have more pixels than the window has points (high-DPI screens).
  const float sx = mWindowWidth > 0 ? static_cast<float>(mPixelWidth) / static_cast<float>(mWindowWidth) : 1.0F;
  const float sy = mWindowHeight > 0 ? static_cast<float>(mPixelHeight) / static_cast<float>(mWindowHeight) : 1.0F;
  return {windowX * sx, static_cast<float>(mPixelHeight) - windowY * sy};
}

// A finger keeps its id from press to lift. Without a press, an unknown finger gets -1 and no
// entry in mFingers.
int DesktopHost::PointerForFinger(SDL_FingerID finger, bool pressing) {
  if (auto found = mFingers.find(finger); found != mFingers.end()) return found->second;
  if (!pressing) return -1;
  // The lowest id no finger holds: the first finger is the primary pointer.
  int id = 0;
  // With ids 0 and 2 held, 0 is taken and the loop moves on to 1, which is free; the break comes
  // before the increment, so id stays 1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [other, otherId] : mFingers) taken = taken || otherId == id;
    if (!taken) break;
  }
  mFingers[finger] = id;
  return id;
}

void DesktopHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; the copies SDL makes of them are left out.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        engine::Input::PointerDown(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      } else {
        engine::Input::PointerUp(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      engine::Input::PointerMove(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = PointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      // A move or lift whose press was never seen has no pointer to act on.
      if (id < 0) break;
      // Finger positions are fractions of the window.
      const engine::Vector2 at{event.tfinger.x * static_cast<float>(mPixelWidth),
                               (1.0F - event.tfinger.y) * static_cast<float>(mPixelHeight)};
      if (event.type == SDL_FINGERDOWN) engine::Input::PointerDown(at, id);
      else if (event.type == SDL_FINGERMOTION) engine::Input::PointerMove(at, id);
      else {
        engine::Input::PointerUp(at, id);
        // Erased only after PointerUp has used the id; from here on the next finger to press can
        // take it.
        mFingers.erase(event.tfinger.fingerId);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system repeats a held key; dropping the repeats leaves one KeyDown per press.
      if (event.key.repeat != 0) break;
      const engine::KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == engine::KeyCode::None) break;
      if (event.type == SDL_KEYDOWN) engine::Input::KeyDown(key);
      else engine::Input::KeyUp(key);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetGameFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetGameFocus(true); break;
        case SDL_WINDOWEVENT_LEAVE: engine::Input::PointerLeave(0); break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace pinloop::desktop
