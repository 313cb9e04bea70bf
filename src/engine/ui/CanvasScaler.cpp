/*
 * Turns the screen size into one scale factor by comparing it with the reference resolution on
 * each axis and letting the match mode choose or blend the two ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  // Written as negated tests so that NaN is caught too. Past this point both ratios are positive,
  // as the logarithms below need.
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screenWidth > 0) || !(screenHeight > 0)) {
    return 1;
  }
  const float byWidth = screenWidth / referenceResolution.x;
  const float byHeight = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // In log space, so halfway between a doubled and a halved ratio is 1.
      const float t = std::clamp(matchWidthOrHeight, 0.0F, 1.0F);
      // Ratios 4 and 1 at t = 0.5 give 2, where a plain average would give 2.5.
      return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
    }
  }
  return 1;
}

float CanvasScaler::scaleFactor() const {
  return ScaleFactorFor(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
}

}  // namespace engine::ui
