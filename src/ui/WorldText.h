#pragma once
// A text shown in the world (a glyph of a floating 3D text): what a renderer
// needs to draw it at its object's placement.

#include <string>

#include "engine/Component.h"
#include "engine/ui/Color.h"

namespace pinloop {

class WorldText : public engine::ComponentOf<WorldText> {
 public:
  std::string text;
  // Height of a line in world units before the object's scale.
  float size = 1;
  engine::ui::Color color = engine::ui::Color::White();
};

}  // namespace pinloop
