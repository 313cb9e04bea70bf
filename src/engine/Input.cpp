/*
 * Turns host input into a picture that holds for a frame. The host calls append to two queues, and
 * Snapshot, run as the Input stage, drains them: pointer events go through Apply into a map of
 * pointer records, key events into bit sets. The game-side queries read those results, so their
 * answers change at a snapshot and not when an event arrives. All of it sits in one state object
 * behind S(), whose first use registers the stage and the reset.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/StaticReset.h"

namespace engine {
namespace {

// None has to stay first, since KeyFromName skips entry 0 so that "None" is an unknown name. A new
// key needs a row here and a higher count; with a count above the number of rows, the spare
// entries would become None with an empty name.
constexpr std::array<std::pair<KeyCode, std::string_view>, 72> kKeyNames{{
    {KeyCode::None, "None"},
    {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"},
    {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"}, {KeyCode::J, "J"},
    {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"}, {KeyCode::O, "O"},
    {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"},
    {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "Alpha0"}, {KeyCode::Alpha1, "Alpha1"}, {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"}, {KeyCode::Alpha4, "Alpha4"}, {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"}, {KeyCode::Alpha7, "Alpha7"}, {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"}, {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::Escape, "Escape"}, {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"}, {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftShift, "LeftShift"}, {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"}, {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"}, {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::F1, "F1"}, {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"}, {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"}, {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"}, {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"}, {KeyCode::F10, "F10"}, {KeyCode::F11, "F11"}, {KeyCode::F12, "F12"},
    {KeyCode::Minus, "Minus"}, {KeyCode::Equals, "Equals"}, {KeyCode::Comma, "Comma"},
    {KeyCode::Period, "Period"}, {KeyCode::Slash, "Slash"}, {KeyCode::BackQuote, "BackQuote"},
}};

constexpr std::size_t kNamedKeys = kKeyNames.size();

constexpr std::array<KeyCode, kNamedKeys> MakeMembers() {
  std::array<KeyCode, kNamedKeys> members{};
  for (std::size_t i = 0; i < kNamedKeys; ++i) members[i] = kKeyNames[i].first;
  return members;
}
constexpr std::array<KeyCode, kNamedKeys> kKeyMembers = MakeMembers();

struct PointerState {
  Vector2 position;
  Vector2 previous;
  bool present = false;  // over the screen: pressed or hovering
  bool held = false;
  bool down = false;  // pressed during this frame
  bool up = false;    // released during this frame
  bool moved = false;
};

struct KeyEvent {
  KeyCode key;
  bool down;
};

struct State {
  std::vector<PointerEvent> queue;
  std::vector<PointerEvent> frameEvents;
  std::vector<KeyEvent> keyQueue;
  std::map<int, PointerState> pointers;
  // 256 bits cover the whole range of KeyCode's 8-bit type, so indexing by a key cannot run past
  // the end.
  std::bitset<256> held;
  std::bitset<256> downs;
  std::bitset<256> ups;
  int width = Input::kDefaultScreenWidth;
  int height = Input::kDefaultScreenHeight;
};

// Read several times a frame: a plain flag in front of the state instead of
// the guards of function-local statics behind a call.
State gState;
// Outside State, so a reset that replaces gState does not make the next call register the stage a
// second time.
bool gRegistered = false;

[[gnu::noinline, gnu::cold]] void RegisterOnce() {
  // Set before the calls below, so a use of S() during registration returns at once instead of
  // recursing.
  gRegistered = true;
  RegisterReset(ResetPhase::Statics, [] { gState = State{}; });
  Engine::Get().AddStage(FrameStage::Input, [] { Input::Snapshot(); });
}

inline State& S() {
  if (!gRegistered) [[unlikely]] RegisterOnce();
  return gState;
}

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

// Null for a pointer without a record. The address stays good until Snapshot erases the record or
// a reset replaces the state; adding other pointers does not move it.
const PointerState* Pointer(int id) {
  const auto& pointers = S().pointers;
  const auto it = pointers.find(id);
  return it == pointers.end() ? nullptr : &it->second;
}

// The flags build up over the events of one frame: a press and release between two snapshots leave
// down and up both set and held false, so a quick tap is not lost.
void Apply(PointerState& p, const PointerEvent& e) {
  // Compared before the cases below overwrite position; a release at a new place counts as
  // movement too.
  if (p.present && !(p.position == e.position)) p.moved = true;
  switch (e.kind) {
    case PointerEventKind::Down:
      // A pointer that just appeared has no earlier place, so its movement starts at zero instead
      // of as a jump.
      if (!p.present) p.previous = e.position;
      p.position = e.position;
      p.present = true;
      // A repeated press while held is not a new press; likewise a release without a press sets no
      // up flag.
      if (!p.held) p.down = true;
      p.held = true;
      break;
    case PointerEventKind::Move:
      if (!p.present) p.previous = e.position;
      p.position = e.position;
      p.present = true;
      break;
    case PointerEventKind::Up:
      p.position = e.position;
      if (p.held) p.up = true;
      p.held = false;
      // Touches leave with their release; the primary pointer stays like a cursor.
      p.present = e.pointerId == 0;
      break;
    // The event's position is not taken over: PointerLeave filled it from the last snapshot, and
    // moves queued before the leave may have gone further.
    case PointerEventKind::Leave:
      // Leaving while held would otherwise leave the press stuck.
      if (p.held) p.up = true;
      p.held = false;
      p.present = false;
      break;
  }
}

bool Named(std::string_view name, bool (*query)(KeyCode)) {
  const std::optional<KeyCode> key = KeyFromName(name);
  return key.has_value() && query(*key);
}

}  // namespace

std::string_view EnumName(KeyCode key) {
  for (std::size_t i = 0; i < kNamedKeys; ++i) {
    if (kKeyNames[i].first == key) return kKeyNames[i].second;
  }
  return {};
}

std::span<const KeyCode> EnumMembers(KeyCode) { return kKeyMembers; }

// Tries a single character first, then the short names, then the member names. The character
// arithmetic needs A to Z and Alpha0 to Alpha9 to stay contiguous in KeyCode: "c" is A + 2 and "7"
// is Alpha0 + 7.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  name = TrimSpaces(name);
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(Index(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(Index(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(Index(KeyCode::Alpha0) + (c - '0'));
    if (c == ' ') return KeyCode::Space;
  }
  static constexpr std::pair<std::string_view, KeyCode> kShort[] = {
      {"enter", KeyCode::Return},      {"esc", KeyCode::Escape},       {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},   {"right", KeyCode::RightArrow},
      {"shift", KeyCode::LeftShift},   {"ctrl", KeyCode::LeftControl}, {"alt", KeyCode::LeftAlt},
  };
  for (const auto& [shortName, key] : kShort) {
    if (EqualsIgnoreCase(shortName, name)) return key;
  }
  for (std::size_t i = 1; i < kNamedKeys; ++i) {
    if (EqualsIgnoreCase(kKeyNames[i].second, name)) return kKeyNames[i].first;
  }
  return std::nullopt;
}

void Input::PointerDown(Vector2 position, int pointerId) {
  S().queue.push_back({PointerEventKind::Down, pointerId, position});
}
void Input::PointerMove(Vector2 position, int pointerId) {
  S().queue.push_back({PointerEventKind::Move, pointerId, position});
}
void Input::PointerUp(Vector2 position, int pointerId) {
  S().queue.push_back({PointerEventKind::Up, pointerId, position});
}
void Input::PointerLeave(int pointerId) {
  const PointerState* p = Pointer(pointerId);
  S().queue.push_back({PointerEventKind::Leave, pointerId, p ? p->position : Vector2{}});
}
void Input::KeyDown(KeyCode key) {
  if (key != KeyCode::None) S().keyQueue.push_back({key, true});
}
void Input::KeyUp(KeyCode key) {
  if (key != KeyCode::None) S().keyQueue.push_back({key, false});
}

void Input::SetScreenSize(int width, int height) {
  S().width = std::max(width, 1);
  S().height = std::max(height, 1);
}

void Input::Snapshot() {
  State& s = S();
  // Most frames have no pointer over the screen and nothing fed.
  if (s.pointers.empty() && s.queue.empty() && s.keyQueue.empty()) {
    // Last frame's events and key edges still have to go; held keys stay as they are.
    s.frameEvents.clear();
    s.downs.reset();
    s.ups.reset();
    return;
  }
  // A record goes one snapshot after its pointer left, so the up flag can be read for a whole
  // frame. Touch 3 released in frame 10 reports Ended there and is erased when frame 11 begins.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    if (!it->second.present && !it->second.held) {
      it = s.pointers.erase(it);
      continue;
    }
    PointerState& p = it->second;
    p.previous = p.position;
    p.down = p.up = p.moved = false;
    ++it;
  }
  s.frameEvents = std::move(s.queue);
  s.queue.clear();
  for (const PointerEvent& e : s.frameEvents) Apply(s.pointers[e.pointerId], e);

  s.downs.reset();
  s.ups.reset();
  for (const KeyEvent& e : s.keyQueue) {
    const std::size_t i = Index(e.key);
    // Edges come from comparing with the held bit, so that bit is updated last. Repeated downs
    // from the host give no second edge, and a press and release in one frame set both edges.
    if (e.down && !s.held[i]) s.downs[i] = true;
    if (!e.down && s.held[i]) s.ups[i] = true;
    s.held[i] = e.down;
  }
  s.keyQueue.clear();
}

bool Input::GetMouseButtonDown(int button) {
  const PointerState* p = button == 0 ? Pointer(0) : nullptr;
  return p != nullptr && p->down;
}
bool Input::GetMouseButton(int button) {
  const PointerState* p = button == 0 ? Pointer(0) : nullptr;
  return p != nullptr && p->held;
}
bool Input::GetMouseButtonUp(int button) {
  const PointerState* p = button == 0 ? Pointer(0) : nullptr;
  return p != nullptr && p->up;
}
Vector3 Input::mousePosition() {
  const PointerState* p = Pointer(0);
  return p == nullptr ? Vector3{} : Vector3{p->position.x, p->position.y, 0};
}

bool Input::GetKeyDown(KeyCode key) { return S().downs[Index(key)]; }
bool Input::GetKey(KeyCode key) { return S().held[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().ups[Index(key)]; }
bool Input::GetKeyDown(std::string_view name) { return Named(name, [](KeyCode k) { return GetKeyDown(k); }); }
bool Input::GetKey(std::string_view name) { return Named(name, [](KeyCode k) { return GetKey(k); }); }
bool Input::GetKeyUp(std::string_view name) { return Named(name, [](KeyCode k) { return GetKeyUp(k); }); }
bool Input::anyKeyDown() {
  if (S().downs.any()) return true;
  return std::ranges::any_of(S().pointers, [](const auto& entry) { return entry.second.down; });
}

int Input::touchCount() {
  return static_cast<int>(
      std::ranges::count_if(S().pointers, [](const auto& entry) { return entry.second.held || entry.second.up; }));
}

// Walks the records in id order and counts index down over those that qualify, by the same test as
// touchCount. With 0 hovering, 2 held and 5 just released, index 1 passes over 0, uses up its
// count on 2 and returns 5.
Touch Input::GetTouch(int index) {
  if (index < 0) return {};
  for (const auto& [id, p] : S().pointers) {
    if (!p.held && !p.up) continue;
    if (index-- > 0) continue;
    Touch touch{id, p.position, p.position - p.previous, TouchPhase::Stationary};
    // The order sets the priority: a tap that began and ended in this frame reports Ended, and a
    // press that also moved reports Began.
    if (p.up) {
      touch.phase = TouchPhase::Ended;
    } else if (p.down) {
      touch.phase = TouchPhase::Began;
    } else if (p.moved) {
      touch.phase = TouchPhase::Moved;
    }
    return touch;
  }
  return {};
}

int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }

// The span points into state that the next Snapshot replaces, so it must not be kept beyond the
// frame.
std::span<const PointerEvent> Input::FrameEvents() { return S().frameEvents; }

std::vector<int> Input::ActivePointers() {
  std::vector<int> ids;
  for (const auto& [id, p] : S().pointers) {
    if (p.present) ids.push_back(id);
  }
  return ids;
}

std::optional<Vector2> Input::PointerPosition(int pointerId) {
  const PointerState* p = Pointer(pointerId);
  if (p == nullptr) return std::nullopt;
  return p->position;
}

bool Input::IsPointerPressed(int pointerId) {
  const PointerState* p = Pointer(pointerId);
  return p != nullptr && p->held;
}

}  // namespace engine
