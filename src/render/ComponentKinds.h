#pragma once
// Which of the renderer's component types a component is. A frame looks at
// every component of every active object; a dynamic_cast per type per
// component cost more than all the drawing of a small scene, so each
// dynamic type is classified once and remembered.

#include <typeindex>
#include <unordered_map>

namespace engine {
class Component;
}

namespace pinloop::render {

enum class DrawnKind { Other, Camera, Mesh, Particles, Trail, Canvas, Image, RawImage, Text, RectMask };

class ComponentKinds {
 public:
  DrawnKind Of(const engine::Component& component);

 private:
  std::unordered_map<std::type_index, DrawnKind> mKinds;
};

}  // namespace pinloop::render
