/*
 * Answers from a kept list of groups: AllowsInteraction compares two numbers, refills the list
 * through Find only when they differ or nothing was found yet, then applies the groups' current
 * settings from the nearest upward.
 */
#include "engine/ui/CanvasGroupChain.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool CanvasGroupChain::AllowsInteraction(const GameObject& object) {
  if (!mFound || !StillHolds(object)) Find(object);
  bool allowed = true;
  for (const CanvasGroup* group : mGroups) {
    // Nothing watched changed: each kept group is still in its list, so still in memory.
    if (!group->IsAlive() || !group->enabled()) continue;
    allowed = group->interactable;
    // A refusal is final, while an allowing group that ignores its parents hides any refusal above
    // it.
    if (!allowed || group->ignoreParentGroups) break;
  }
  return allowed;
}

void CanvasGroupChain::Forget() {
  mGroups.clear();
  mFound = false;
}

bool CanvasGroupChain::StillHolds(const GameObject& object) const {
  return GameObject::ancestryVersion() == mAncestryVersion && object.GetInstanceId() == mObjectId;
}

void CanvasGroupChain::Find(const GameObject& object) {
  mGroups.clear();
  object.WatchAncestry();
  mObjectId = object.GetInstanceId();
  mAncestryVersion = GameObject::ancestryVersion();
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    for (const auto& component : o->components()) {
      // Disabled groups are kept too, since enabled is tested at each question.
      if (auto* group = ComponentAs<CanvasGroup>(component.get())) mGroups.push_back(group);
    }
  }
  mFound = true;
}

}  // namespace engine::ui
