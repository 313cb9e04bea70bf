#pragma once
// Base of the drawn widgets (Image, RawImage, Text): a colour, whether it
// catches pointer rays, and a tint that state transitions fade over the
// colour. What the renderer draws is drawColor() at EffectiveAlpha().

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The element's rectangle (added when the object has none).
  RectTransform& rectTransform() const;
  // The root canvas it is drawn on, or null.
  Canvas* canvas() const;

  // Fades the tint to `target` over `duration` seconds of unscaled time
  // (at once for a duration of 0 or less).
  void CrossFadeColor(Color target, float duration);
  // The tint now, and the one it is fading to.
  Color tint() const;
  Color targetTint() const { return mTintTo; }
  Color drawColor() const { return color * tint(); }
  // Draw alpha with every CanvasGroup above applied.
  float EffectiveAlpha() const;

  // Whether a screen point falls on the graphic (its rectangle).
  virtual bool Raycast(Vector2 screenPoint) const;

 protected:
  Graphic() = default;
  Graphic(const Graphic& other) = default;

 private:
  Color mTintFrom = Color::White();
  Color mTintTo = Color::White();
  double mFadeStart = 0;
  float mFadeDuration = 0;
};

}  // namespace engine::ui
