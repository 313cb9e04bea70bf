/*
 * Takes the clip from the RectTransform; without one, the empty result contains no point.
 */
#include "engine/ui/RectMask.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectMask::ScreenClip() const {
  const auto* rect = gameObject()->GetComponent<RectTransform>();
  if (rect == nullptr) return {};
  return rect->GetScreenRect();
}

}  // namespace engine::ui
