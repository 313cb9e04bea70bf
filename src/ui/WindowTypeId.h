#pragma once
// Identity of a window class: its simple name (the key of the window manager's
// maps, "MainWindow") and a way to add a component of the class to an object,
// for templates that lack one.

#include <string>

#include "engine/TypeName.h"

namespace engine {
class GameObject;
}

namespace pinloop {

class BaseWindow;

struct WindowTypeId {
  using AddFn = BaseWindow* (*)(engine::GameObject& object);

  std::string name;
  AddFn add = nullptr;

  template <typename T>
  static const WindowTypeId& Of() {
    static const WindowTypeId id{engine::TypeName<T>(), &AddTo<T>};
    return id;
  }

  bool operator==(const WindowTypeId& other) const { return name == other.name; }

 private:
  template <typename T>
  static BaseWindow* AddTo(engine::GameObject& object);
};

}  // namespace pinloop

#include "engine/GameObject.h"

namespace pinloop {

template <typename T>
BaseWindow* WindowTypeId::AddTo(engine::GameObject& object) {
  return object.AddComponent<T>();
}

}  // namespace pinloop
