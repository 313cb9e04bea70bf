/*
 * Copies each ModelLook in the scene onto a MeshRenderer of the same object. SyncModelLooks adds
 * the renderer on first sight, together with a BridgedLook marker, and later calls use the marker
 * to tell their own renderers from the game's.
 */
#include "LookBridge.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/scene/ModelLook.h"

namespace pinloop::desktop {

namespace {

// Marks the renderers this bridge made, so it keeps them in step and never
// overwrites one the game set up itself.
class BridgedLook : public engine::ComponentOf<BridgedLook> {};

engine::PrimitiveKind KindOf(LookPrimitive primitive) {
  switch (primitive) {
    case LookPrimitive::Sphere: return engine::PrimitiveKind::Sphere;
    case LookPrimitive::Box: return engine::PrimitiveKind::Box;
    case LookPrimitive::Cylinder: return engine::PrimitiveKind::Cylinder;
    case LookPrimitive::Capsule: return engine::PrimitiveKind::Capsule;
  }
  // Reached only by a value outside the four kinds, which is then drawn as a box.
  return engine::PrimitiveKind::Box;
}

}  // namespace

void SyncModelLooks() {
  for (ModelLook* look : engine::CurrentScene().FindObjectsOfType<ModelLook>()) {
    engine::GameObject& object = *look->gameObject();
    auto* mesh = object.GetComponent<engine::MeshRenderer>();
    if (mesh == nullptr) {
      mesh = object.AddComponent<engine::MeshRenderer>();
      object.AddComponent<BridgedLook>();
    } else if (object.GetComponent<BridgedLook>() == nullptr) {
      // A renderer without the marker belongs to the game, so its settings stay.
      continue;
    }
    mesh->primitive = KindOf(look->mPrimitive);
    mesh->color = {look->mColor.r, look->mColor.g, look->mColor.b, look->mColor.a};
    mesh->size = look->mSize;
    // Switching a ModelLook off hides its mesh but keeps the renderer for later.
    mesh->visible = look->enabled();
  }
}

}  // namespace pinloop::desktop
