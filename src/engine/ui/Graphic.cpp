/*
 * Gives a graphic its rectangle, root canvas, tint and hit test. A fade is never stepped: tint()
 * works it out from the unscaled clock whenever asked.
 */
#include "engine/ui/Graphic.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() const { return RectOf(*gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? Canvas::RootOf(*gameObject()) : nullptr; }

void Graphic::CrossFadeColor(Color target, float duration) {
  // Read before the fields below change, so a fade started during another goes on from the colour
  // now showing.
  mTintFrom = tint();
  mTintTo = target;
  mFadeStart = Time::unscaledTime();
  mFadeDuration = duration > 0 ? duration : 0;
}

Color Graphic::tint() const {
  // Also keeps the division below from dividing by zero.
  if (mFadeDuration <= 0) return mTintTo;
  const double t = (Time::unscaledTime() - mFadeStart) / mFadeDuration;
  return t >= 1 ? mTintTo : Lerp(mTintFrom, mTintTo, static_cast<float>(t));
}

float Graphic::EffectiveAlpha() const {
  const float alpha = drawColor().a;
  return gameObject() ? alpha * CanvasGroup::EffectiveAlpha(*gameObject()) : alpha;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  return gameObject() != nullptr && rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace engine::ui
