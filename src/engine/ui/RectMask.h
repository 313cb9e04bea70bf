#pragma once
// Clips what is drawn below its object to the object's rectangle (a
// scrolling list shows only the rows inside its viewport). The object's own
// graphic is not clipped by it; masks inside masks clip to the overlap. The
// clip is the screen-aligned box around the rectangle, so a turned mask
// clips to its bounds.

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectMask : public ComponentOf<RectMask> {
 public:
  // The clip in screen pixels (origin bottom-left), or an empty rectangle
  // when the object has no RectTransform.
  Rect ScreenClip() const;
};

}  // namespace engine::ui
