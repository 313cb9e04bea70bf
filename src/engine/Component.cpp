#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return mGameObject->name(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  if (!IsAlive() || !mGameObject->activeInHierarchy()) return;
  if (enabled) {
    CurrentScene().OnActivated(this);
  } else {
    CurrentScene().OnDeactivated(this);
  }
}

bool Component::isActiveAndEnabled() const { return mEnabled && mGameObject->activeInHierarchy(); }

}  // namespace engine
