#pragma once
// Scales a root canvas so a layout made for the reference resolution fits
// any screen. The default, Expand, uses the smaller of the width and height
// ratios: the whole reference layout is always on screen, a taller phone gets
// extra height (elements anchored to the top and bottom edges move apart) and
// a tablet gets extra width; nothing is cut off on either.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

enum class ScreenMatchMode {
  // Blend of the width ratio (0) and the height ratio (1), in log space.
  MatchWidthOrHeight,
  // The smaller ratio: the reference area always fits.
  Expand,
  // The larger ratio: the reference area always covers the screen.
  Shrink,
};

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  static constexpr Vector2 kReferenceResolution{750, 1334};

  Vector2 referenceResolution = kReferenceResolution;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for a screen of that size; 1 for a
  // degenerate reference resolution.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
  // For the current screen.
  float scaleFactor() const;
};

}  // namespace engine::ui
