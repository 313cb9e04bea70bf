/*
 * Records whether a component is enabled and which frame passes it wants, and tells the scene only
 * when one of these really changes.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return mGameObject->name(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  // The flag is already stored, so on an inactive object the change is kept without telling the
  // scene.
  if (!IsAlive() || !mGameObject->activeInHierarchy()) return;
  if (enabled) {
    mGameObject->scene().OnActivated(this);
  } else {
    mGameObject->scene().OnDeactivated(this);
  }
}

void Component::Update() { SetWantsUpdate(false); }

void Component::LateUpdate() { SetWantsLateUpdate(false); }

void Component::SetWantsUpdate(bool wants) {
  // The field holds the opposite of wants, so differing values mean nothing changes.
  if (mSkipsUpdate != wants) return;
  mSkipsUpdate = !wants;
  // Before the component is attached there is no scene to tell; the flag alone is kept.
  if (mGameObject != nullptr) mGameObject->scene().OnPassesChanged(this);
}

void Component::SetWantsLateUpdate(bool wants) {
  if (mSkipsLateUpdate != wants) return;
  mSkipsLateUpdate = !wants;
  if (mGameObject != nullptr) mGameObject->scene().OnPassesChanged(this);
}

bool Component::isActiveAndEnabled() const { return mEnabled && mGameObject->activeInHierarchy(); }

}  // namespace engine
