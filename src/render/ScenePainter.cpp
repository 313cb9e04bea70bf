#include "render/ScenePainter.h"

#include <array>

#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "render/Gl.h"
#include "render/Lighting.h"
#include "render/SceneCollector.h"

namespace pinloop::render {

namespace {

using engine::Matrix4x4;

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec2 uLight;  // ambient, diffuse
// The eye (w 1), or for an orthographic camera the way back to it (w 0).
uniform vec4 uEye;
out vec4 fragColor;
void main() {
  // Two-sided: a surface is lit on the side the eye sees. Winding cannot
  // tell that side here, as the left-handed world is mirrored into GL's.
  vec3 toEye = uEye.xyz - vWorld * uEye.w;
  vec3 n = normalize(vNormal);
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  fragColor = vec4(uColor.rgb * (uLight.x + uLight.y * diffuse), uColor.a);
}
)";

// Column-major, as GL takes matrices.
std::array<float, 16> ToGl(const Matrix4x4& m) {
  std::array<float, 16> out{};
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) out[static_cast<std::size_t>(c * 4 + r)] = m.m[r][c];
  }
  return out;
}

float Determinant3(const Matrix4x4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
         m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
         m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

// Normals go through the inverse transpose, so stretched shapes keep them
// perpendicular to their surfaces.
std::array<float, 9> NormalMatrix(const Matrix4x4& model) {
  const Matrix4x4 inverse = model.Inverse();
  std::array<float, 9> out{};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) out[static_cast<std::size_t>(c * 3 + r)] = inverse.m[c][r];
  }
  return out;
}

}  // namespace

bool ScenePainter::Init() {
  if (!mProgram.Build("scene", kVertexShader, kFragmentShader)) return false;
  for (const engine::PrimitiveKind kind : EnumMembers(engine::PrimitiveKind{})) {
    mMeshes[static_cast<std::size_t>(kind)].Upload(BuildPrimitive(kind));
  }
  mViewProjection = mProgram.Uniform("uViewProjection");
  mModel = mProgram.Uniform("uModel");
  mNormalMatrix = mProgram.Uniform("uNormalMatrix");
  mColor = mProgram.Uniform("uColor");
  mLightDirection = mProgram.Uniform("uLightDirection");
  mLight = mProgram.Uniform("uLight");
  mEye = mProgram.Uniform("uEye");
  return true;
}

void ScenePainter::Paint(int width, int height, const std::function<void()>& backdrop) {
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  // The first camera's clear comes before the backdrop even when it clears
  // only depth: what an earlier frame left must not show through.
  const bool solid = !cameras.empty() && (cameras.front()->clearFlags == engine::CameraClearFlags::SolidColor ||
                                          cameras.front()->clearFlags == engine::CameraClearFlags::Skybox);
  if (!solid) {
    glClearColor(0.12F, 0.12F, 0.14F, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    Clear(*cameras.front());
  }
  if (backdrop) backdrop();
  glViewport(0, 0, width, height);
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    if (i > 0) Clear(*cameras[i]);
    PaintCamera(*cameras[i]);
  }
}

void ScenePainter::Clear(const engine::Camera& camera) {
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case engine::CameraClearFlags::Skybox:
    case engine::CameraClearFlags::SolidColor: {
      // The screen has no alpha of its own to show through: the colour is opaque.
      const engine::ui::Color c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case engine::CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case engine::CameraClearFlags::Nothing: break;
  }
}

void ScenePainter::PaintCamera(const engine::Camera& camera) {
  if (!mProgram.Valid()) return;
  const SceneDraws scene = CollectSceneDraws(camera);
  if (scene.draws.empty()) return;

  mProgram.Use();
  const auto viewProjection = ToGl(camera.projectionMatrix() * camera.worldToCameraMatrix());
  glUniformMatrix4fv(mViewProjection, 1, GL_FALSE, viewProjection.data());
  const engine::Vector3 light = LightDirection();
  glUniform3f(mLightDirection, light.x, light.y, light.z);
  glUniform2f(mLight, kAmbient, kDiffuse);
  if (camera.orthographic) {
    const engine::Vector3 back = camera.transform().forward() * -1.0F;
    glUniform4f(mEye, back.x, back.y, back.z, 0);
  } else {
    const engine::Vector3 eye = camera.transform().position();
    glUniform4f(mEye, eye.x, eye.y, eye.z, 1);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  const float viewSign = Determinant3(camera.worldToCameraMatrix());
  for (std::size_t i = 0; i < scene.draws.size(); ++i) {
    if (i == scene.opaqueCount) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const MeshDraw& draw = scene.draws[i];
    const auto model = ToGl(draw.model);
    const auto normal = NormalMatrix(draw.model);
    glUniformMatrix4fv(mModel, 1, GL_FALSE, model.data());
    glUniformMatrix3fv(mNormalMatrix, 1, GL_FALSE, normal.data());
    glUniform4f(mColor, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    // Closed shapes hide their far side: not filling it saves the rasteriser
    // half its work. Which winding faces outwards on screen turns with every
    // mirror on the way (the world is left-handed, GL right-handed). A quad
    // is seen from both sides.
    if (draw.kind == engine::PrimitiveKind::Quad) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(viewSign * Determinant3(draw.model) < 0 ? GL_FRONT : GL_BACK);
    }
    mMeshes[static_cast<std::size_t>(draw.kind)].Draw();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace pinloop::render
