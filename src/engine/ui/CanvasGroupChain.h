#pragma once
// The CanvasGroups at and above one object, found once and kept while the
// objects above it and their component lists stay the same. Checking that
// is the object's id and the scene-wide ancestry number, so a
// widget can ask every frame whether the groups let it be used without a
// walk to the root.
//
// What it keeps are the groups, not their settings: enabled, interactable
// and ignoreParentGroups are read live at each question, and a group whose
// destruction was asked for is passed over as a search would.

#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup;

class CanvasGroupChain {
 public:
  CanvasGroupChain() = default;
  // A copy belongs to another object: it starts empty.
  CanvasGroupChain(const CanvasGroupChain& /*other*/) {}
  CanvasGroupChain& operator=(const CanvasGroupChain& /*other*/) {
    Forget();
    return *this;
  }

  // Same answer as CanvasGroup::AllowsInteraction(object).
  bool AllowsInteraction(const GameObject& object);
  // The next question searches again.
  void Forget();

 private:
  bool StillHolds(const GameObject& object) const;
  void Find(const GameObject& object);

  // What the groups were found under; the object and those above it are watched (GameObject::WatchAncestry).
  InstanceId mObjectId{};
  std::uint64_t mAncestryVersion = 0;
  // In the order the rules visit them: the object's own first, each list in component order.
  std::vector<CanvasGroup*> mGroups;
  bool mFound = false;
};

}  // namespace engine::ui
