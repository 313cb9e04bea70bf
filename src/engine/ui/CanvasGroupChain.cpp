#include "engine/ui/CanvasGroupChain.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
  if (!mFound || !StillHolds(object)) Find(object);
  bool allowed = true;
  for (const CanvasGroup* group : mGroups) {
    // Same object ids and list numbers: each kept group is still in its list, so still in memory.
    if (!group->IsAlive() || !group->enabled()) continue;
    allowed = group->interactable;
    if (!allowed || group->ignoreParentGroups) break;
  }
  return allowed;
}

void CanvasGroupChain::Forget() {
  mLinks.clear();
  mGroups.clear();
  mFound = false;
}

bool CanvasGroupChain::StillHolds(const GameObject& object) const {
  const GameObject* o = &object;
  for (const Link& link : mLinks) {
    if (o == nullptr || o->GetInstanceId() != link.id || o->componentsVersion() != link.componentsVersion) return false;
    o = o->parent();
  }
  return o == nullptr;
}

void CanvasGroupChain::Find(const GameObject& object) {
  mLinks.clear();
  mGroups.clear();
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    mLinks.push_back({o->GetInstanceId(), o->componentsVersion()});
    for (const auto& component : o->components()) {
      if (auto* group = ComponentAs<CanvasGroup>(component.get())) mGroups.push_back(group);
    }
  }
  mFound = true;
}

}  // namespace engine::ui
