#pragma once
// Settings for a whole subtree: its alpha multiplies into everything below,
// and it can make the subtree non-interactable or transparent to pointer rays.
// Groups nest (all of them apply) until one with ignoreParentGroups.
// Disabled group components have no effect.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas (each clamped to 0..1) of the groups at and above the object.
  static float EffectiveAlpha(const GameObject& object);
  // No group at or above the object forbids interaction / rays.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine::ui
