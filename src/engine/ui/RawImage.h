#pragma once
// A texture by name (a render target, a photo) drawn over the rectangle.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  std::string texture;
  // The part of the texture shown, in texture fractions.
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
