/*
 * Sorts the live components of the scene's active objects into one list per drawn kind, then
 * orders the cameras by depth. The lists hold borrowed pointers, so they are valid only while
 * those components exist and are refilled from scratch on each call.
 */
#include "render/FrameScene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleEffect.h"
#include "engine/scene3d/TrailRenderer.h"

namespace pinloop::render {

void GatherFrameScene(ComponentKinds& kinds, FrameScene& out) {
  // Clearing keeps the vectors' capacity, so a reused FrameScene seldom allocates.
  out.cameras.clear();
  out.meshes.clear();
  out.particles.clear();
  out.trails.clear();
  for (const auto& object : engine::CurrentScene().Objects()) {
    if (!object->IsAlive() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (!component->IsAlive()) continue;
      // The casts below are unchecked and rely on the kind matching the component's real type.
      switch (kinds.Of(*component)) {
        case DrawnKind::Camera:
          if (component->enabled()) out.cameras.push_back(static_cast<const engine::Camera*>(component.get()));
          break;
        case DrawnKind::Mesh: {
          const auto* mesh = static_cast<const engine::MeshRenderer*>(component.get());
          if (mesh->IsDrawn()) out.meshes.push_back(mesh);
          break;
        }
        case DrawnKind::Particles:
          if (component->enabled()) out.particles.push_back(static_cast<const engine::ParticleEffect*>(component.get()));
          break;
        case DrawnKind::Trail:
          if (component->enabled()) out.trails.push_back(static_cast<const engine::TrailRenderer*>(component.get()));
          break;
        default: break;
      }
    }
  }
  // Stability keeps ties in walk order: depths 1, 0, 1 come out as second, first, third.
  std::ranges::stable_sort(out.cameras, [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
}

}  // namespace pinloop::render
