#pragma once
// A sprite (by name) or a plain colour block; filled images show only a
// part, for progress bars and cool-down dials.

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public ComponentOf<Image, Graphic> {
 public:
  // Empty: a plain block of the colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Edge or angle the fill starts from (0 = left / bottom).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return mFillAmount; }
  // Clamped to 0..1; NaN counts as 0.
  void SetFillAmount(float amount) { mFillAmount = amount > 0 ? std::min(amount, 1.0F) : 0.0F; }

 private:
  float mFillAmount = 1;
};

}  // namespace engine::ui
