/*
 * Turns a camera and a gathered frame into one flat draw list. Meshes and particles go through the
 * same step, which sends each one either straight to the output or to a side list keyed by its
 * distance from the eye. That list is sorted and appended once both loops are done. The overload
 * without a frame gathers one itself and then takes the same path.
 */
#include "render/SceneCollector.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/ParticleEffect.h"
#include "render/Primitives.h"

namespace pinloop::render {

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

Matrix4x4 ScaleMatrix(Vector3 scale) { return Matrix4x4::TRS(Vector3::Zero(), Quaternion::Identity(), scale); }

}  // namespace

Matrix4x4 ShapeModel(const engine::MeshRenderer& mesh) {
  const Vector3 unit = UnitExtents(mesh.primitive);
  // Dividing by the unit extent makes the size absolute: an extent of 2 and a size of 3 give a
  // scale of 1.5, before the object's own transform applies.
  const Vector3 scale{mesh.size.x / unit.x, mesh.size.y / unit.y, mesh.size.z / unit.z};
  return mesh.transform().localToWorldMatrix() * ScaleMatrix(scale);
}

void CollectSceneDraws(const engine::Camera& camera, const FrameScene& frame, SceneDraws& out) {
  out.draws.clear();
  out.opaqueCount = 0;
  std::vector<std::pair<float, MeshDraw>> translucent;
  const Vector3 eye = camera.transform().position();
  auto add = [&](const MeshDraw& draw) {
    if (draw.color.a >= 1) {
      out.draws.push_back(draw);
    } else {
      const Vector3 centre = draw.model.GetColumn(3);
      translucent.emplace_back((centre - eye).SqrMagnitude(), draw);
    }
  };

  for (const engine::MeshRenderer* mesh : frame.meshes) {
    if (!camera.Renders(mesh->gameObject()->layer())) continue;
    add({mesh->primitive, ShapeModel(*mesh), mesh->color, mesh});
  }
  for (const engine::ParticleEffect* effect : frame.particles) {
    if (!camera.Renders(effect->gameObject()->layer())) continue;
    for (const engine::Particle& particle : effect->particles()) {
      if (particle.color.a <= 0 || particle.size <= 0) continue;
      const Matrix4x4 model =
          Matrix4x4::TRS(effect->WorldPosition(particle), Quaternion::Identity(), Vector3::One() * particle.size);
      add({engine::PrimitiveKind::Sphere, model, particle.color});
    }
  }

  // Squared distances order like distances, and a stable sort keeps scene order among equals. The
  // opaque count must be taken before the translucent draws are appended.
  std::ranges::stable_sort(translucent, [](const auto& a, const auto& b) { return a.first > b.first; });
  out.opaqueCount = out.draws.size();
  for (auto& entry : translucent) out.draws.push_back(entry.second);
}

SceneDraws CollectSceneDraws(const engine::Camera& camera) {
  ComponentKinds kinds;
  FrameScene frame;
  GatherFrameScene(kinds, frame);
  SceneDraws draws;
  CollectSceneDraws(camera, frame, draws);
  return draws;
}

}  // namespace pinloop::render
