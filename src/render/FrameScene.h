#pragma once
// What the renderer draws this frame, gathered in one walk over the scene's
// objects (creation order, active objects only): the enabled cameras by
// depth, and the shapes, particle effects and trails that may be drawn.
// Each camera then picks from these lists instead of searching the scene.

#include <vector>

#include "render/ComponentKinds.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleEffect;
class TrailRenderer;
}  // namespace engine

namespace pinloop::render {

struct FrameScene {
  // Enabled, by depth (creation order for equal depths).
  std::vector<const engine::Camera*> cameras;
  // Drawn (MeshRenderer::IsDrawn).
  std::vector<const engine::MeshRenderer*> meshes;
  // Active and enabled.
  std::vector<const engine::ParticleEffect*> particles;
  std::vector<const engine::TrailRenderer*> trails;
};

void GatherFrameScene(ComponentKinds& kinds, FrameScene& out);

}  // namespace pinloop::render
