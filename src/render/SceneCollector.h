#pragma once
// What one camera sees of the 3D scene, as a list of shapes to draw: the
// MeshRenderers on objects the camera's culling mask takes, and the live
// particles of particle effects as small spheres. Opaque shapes come first
// in scene order, then the translucent ones from far to near, so blending
// over the opaque ones looks right without sorting everything.

#include <vector>

#include "engine/Math.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Color.h"
#include "render/FrameScene.h"

namespace engine {
class Camera;
}

namespace pinloop::render {

struct MeshDraw {
  engine::PrimitiveKind kind = engine::PrimitiveKind::Box;
  // From the unit primitive's space to the world.
  engine::Matrix4x4 model;
  engine::ui::Color color;
  // The component drawn; null for a particle.
  const engine::MeshRenderer* mesh = nullptr;
};

struct SceneDraws {
  std::vector<MeshDraw> draws;
  // draws[0, opaqueCount) are opaque, the rest translucent.
  std::size_t opaqueCount = 0;
};

// From the unit primitive's space to the world, for the mesh's shape and size.
engine::Matrix4x4 ShapeModel(const engine::MeshRenderer& mesh);

// From the frame's gathered lists.
void CollectSceneDraws(const engine::Camera& camera, const FrameScene& frame, SceneDraws& out);
// The same, gathering the scene first (for a one-off look).
SceneDraws CollectSceneDraws(const engine::Camera& camera);

}  // namespace pinloop::render
