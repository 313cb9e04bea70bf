/*
 * Finds interface objects by path and presses them in one of two ways. PressThroughEvents puts a
 * pointer down and up into Input and ticks the engine after each, so the click takes the same
 * route as a player's. ClickDirect builds the event data itself and calls the handler without
 * running a frame. The path forms resolve the object first and then use the object forms.
 */
#include "engine/ui/UIDriver.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Empty names are dropped, so "/a//b/" gives a and b. The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty()) names.push_back(name);
    // Needed to end the loop: npos + 1 wraps to 0, which would remove nothing from the path.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

GameObject* Resolve(std::string_view path) {
  GameObject* object = FindByPath(path);
  if (object == nullptr) Log::Warning("No object at the path " + std::string(path));
  return object;
}

}  // namespace

GameObject* FindByPath(std::string_view path) {
  const std::vector<std::string_view> names = SplitPath(path);
  if (names.empty()) return nullptr;
  Scene& scene = CurrentScene();
  GameObject* current = nullptr;
  for (GameObject* root : scene.RootObjects()) {
    if (IsAlive(root) && root->name() == names.front()) {
      current = root;
      break;
    }
  }
  if (current == nullptr) current = scene.Find(std::string(names.front()));
  // Takes the first match at each step and does not go back: for "A/B/C", if the first B has no C
  // below it the result is null, even when a second B has one.
  for (std::size_t i = 1; current != nullptr && i < names.size(); ++i) {
    Transform* found = current->transform().FindDeep(names[i]);
    current = found ? found->gameObject() : nullptr;
  }
  return current;
}

void UIDriver::PointerDownAt(Vector2 screenPoint, int pointerId) { Input::PointerDown(screenPoint, pointerId); }

void UIDriver::PointerUpAt(Vector2 screenPoint, int pointerId) { Input::PointerUp(screenPoint, pointerId); }

// The tick between the two keeps press and release in separate frames, so a tap moves the engine
// on by twice dt.
void UIDriver::TapAt(Vector2 screenPoint, int pointerId, double dt) {
  Input::PointerDown(screenPoint, pointerId);
  Engine::Get().Tick(dt);
  Input::PointerUp(screenPoint, pointerId);
  Engine::Get().Tick(dt);
}

bool UIDriver::PressThroughEvents(GameObject* object, int pointerId, double dt) {
  if (!IsAlive(object) || !object->activeInHierarchy()) {
    Log::Warning(object && IsAlive(object) ? "Cannot press the inactive object " + object->name()
                                           : std::string("Cannot press a missing object"));
    return false;
  }
  const Vector2 centre = RectOf(*object).ScreenCenter();
  // Both handlers are looked up before the tap, because the click may move, cover or destroy the
  // objects. Handlers are compared rather than objects, so a ray that hits a label inside a button
  // still counts as reaching the button.
  GameObject* wanted = ExecuteEvents::GetEventHandler<IPointerClickHandler>(object);
  GameObject* reached = ExecuteEvents::GetEventHandler<IPointerClickHandler>(EventSystem::Get().Raycast(centre));
  TapAt(centre, pointerId, dt);
  return wanted != nullptr && wanted == reached;
}

bool UIDriver::PressThroughEvents(std::string_view path, int pointerId, double dt) {
  GameObject* object = Resolve(path);
  return object != nullptr && PressThroughEvents(object, pointerId, dt);
}

bool UIDriver::ClickDirect(GameObject* object) {
  GameObject* handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(object);
  if (handler == nullptr) {
    Log::Warning(IsAlive(object) ? "No click handler at or above " + object->name()
                                 : std::string("Cannot click a missing object"));
    return false;
  }
  PointerEventData data;
  // RectOf adds a RectTransform when the handler has none, so this can change the object.
  data.position = RectOf(*handler).ScreenCenter();
  data.pressPosition = data.position;
  data.clickCount = 1;
  data.clickTime = Time::unscaledTime();
  data.pointerPress = handler;
  // The object asked for, which may be a child of the handler that gets the click.
  data.rawPointerPress = object;
  data.eligibleForClick = true;
  return ExecuteEvents::Execute<IPointerClickHandler>(handler, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

bool UIDriver::ClickDirect(std::string_view path) {
  GameObject* object = Resolve(path);
  return object != nullptr && ClickDirect(object);
}

}  // namespace engine::ui
