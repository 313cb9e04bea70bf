#pragma once
// Pointer and keyboard input. The host feeds events as they arrive; at the
// start of every frame (the Input stage) they are applied at once, so game
// code sees one consistent picture for the whole frame, and the events of the
// frame stay readable in their order for the interface event system.
//
// Screen positions are in pixels with the origin at the bottom-left corner
// and y growing upwards; a host whose window system counts from the top
// flips y before feeding. Pointer 0 is the primary pointer (the mouse, or the
// first finger); it keeps its place after a release, like a mouse cursor,
// until PointerLeave. Other pointers are touches: they leave the screen when
// released.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, KeypadEnter, Escape, Backspace, Tab, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, BackQuote,
};

std::string_view EnumName(KeyCode key);
std::span<const KeyCode> EnumMembers(KeyCode);
// A member name in any letter case ("Space", "return"), a single letter or
// digit ("a", "7"), or one of the usual short names: "enter", "esc", "up",
// "down", "left", "right", "shift", "ctrl", "alt".
std::optional<KeyCode> KeyFromName(std::string_view name);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
};

enum class PointerEventKind : std::uint8_t { Down, Move, Up, Leave };

// One host event, as applied by the frame's snapshot.
struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Move;
  int pointerId = 0;
  Vector2 position;
};

class Input {
 public:
  static constexpr int kDefaultScreenWidth = 750;
  static constexpr int kDefaultScreenHeight = 1334;

  // Host side. Events wait for the next frame's snapshot.
  static void PointerDown(Vector2 position, int pointerId = 0);
  static void PointerMove(Vector2 position, int pointerId = 0);
  static void PointerUp(Vector2 position, int pointerId = 0);
  // The pointer is no longer over the screen (a mouse left the window).
  static void PointerLeave(int pointerId = 0);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Takes effect at once. Sizes below 1 are taken as 1.
  static void SetScreenSize(int width, int height);

  // Game side: the state of the current frame. Button 0 is the primary
  // pointer; there are no other buttons.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Last known position of the primary pointer (z is 0).
  static Vector3 mousePosition();
  // Pressed during this frame / held now / released during this frame.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name (see KeyFromName); an unknown name is never pressed.
  static bool GetKeyDown(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKeyDown();

  // Pointers held now or released during this frame, by pointer id.
  static int touchCount();
  // Out of range gives a default touch.
  static Touch GetTouch(int index);

  static int screenWidth();
  static int screenHeight();

  // The pointer events applied by this frame's snapshot, in arrival order.
  static std::span<const PointerEvent> FrameEvents();
  // Ids of the pointers that are over the screen now (pressed or hovering).
  static std::vector<int> ActivePointers();
  static std::optional<Vector2> PointerPosition(int pointerId);
  static bool IsPointerPressed(int pointerId);

  // The frame's snapshot; the engine runs it at the start of every frame.
  // Touching any function above registers it once per process.
  static void Snapshot();
};

}  // namespace engine
