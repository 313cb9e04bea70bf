#pragma once
// Delivery of an event to the handlers of an object, and bubbling: from an
// object up to the nearest ancestor that handles the event.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui::ExecuteEvents {

template <typename Handler>
bool HasHandler(const GameObject* object) {
  if (!IsAlive(object) || !object->activeInHierarchy()) return false;
  for (const auto& component : object->components()) {
    if (component->IsAlive() && component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
      return true;
    }
  }
  return false;
}

// Calls `call(handler)` on every active, enabled handler of the object; true
// when there was one. A handler may destroy or deactivate things: each is
// checked again right before its call.
template <typename Handler, typename Call>
bool Execute(GameObject* object, Call&& call) {
  if (!IsAlive(object) || !object->activeInHierarchy()) return false;
  std::vector<Handle<Component>> handlers;
  for (const auto& component : object->components()) {
    if (component->IsAlive() && component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
      handlers.emplace_back(component.get());
    }
  }
  for (const Handle<Component>& handle : handlers) {
    Component* component = handle.Get();
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component));
  }
  return !handlers.empty();
}

// The object itself or its nearest ancestor with a handler; null when none.
template <typename Handler>
GameObject* GetEventHandler(GameObject* object) {
  for (GameObject* o = IsAlive(object) ? object : nullptr; o != nullptr; o = o->parent()) {
    if (HasHandler<Handler>(o)) return o;
  }
  return nullptr;
}

// Delivers to GetEventHandler's object; returns it (null when none handled).
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
  GameObject* target = GetEventHandler<Handler>(object);
  if (target == nullptr) return nullptr;
  Execute<Handler>(target, call);
  return target;
}

}  // namespace engine::ui::ExecuteEvents
