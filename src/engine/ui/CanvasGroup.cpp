#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

namespace {

// Calls `visit(group)` for each enabled group at and above the object, until
// it returns false or a group ignores its parents.
template <typename Visit>
void ForGroups(const GameObject& object, Visit&& visit) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group) || group->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  ForGroups(object, [&alpha](const CanvasGroup& g) {
    alpha *= g.alpha > 0 ? std::min(g.alpha, 1.0F) : 0.0F;
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForGroups(object, [&allowed](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForGroups(object, [&allowed](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

}  // namespace engine::ui
