#include "render/ScenePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/TrailRenderer.h"
#include "render/Gl.h"
#include "render/Lighting.h"

namespace pinloop::render {

namespace {

using engine::Matrix4x4;

// Half the depth, in screen pixels, that shapes of the interface may take
// about the screen's plane.
constexpr float kInterfaceDepth = 100000;

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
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
  fragColor = vec4(vColor.rgb * (uLight.x + uLight.y * diffuse), vColor.a);
}
)";

// Trails are unlit: a streak of colour reads the same from every side.
constexpr const char* kRibbonVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kRibbonFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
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

// The instance record of a shape. Normals go through the inverse transpose
// of the model's upper 3x3, so stretched shapes keep them perpendicular to
// their surfaces (the adjugate: the determinant's scale does not matter as
// the shader normalises).
ShapeInstance MakeInstance(const MeshDraw& draw) {
  ShapeInstance out{};
  const Matrix4x4& m = draw.model;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) out.model[c * 4 + r] = m.m[r][c];
  }
  auto a = [&](int r, int c) { return m.m[r][c]; };
  // Cofactor matrix of the upper 3x3 = inverse transpose times the determinant.
  float cof[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3;
      const int r2 = (r + 2) % 3;
      const int c1 = (c + 1) % 3;
      const int c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  // A mirroring model flips the cofactors; the normals must keep pointing
  // out. Scaled so the largest entry is 1: a wide flat shape's cofactors run
  // into the hundreds, and their squares overflow the half floats a
  // mediump fragment shader may normalise in.
  float largest = 0;
  for (const auto& row : cof) {
    for (const float v : row) largest = std::max(largest, std::fabs(v));
  }
  const float scale = (Determinant3(m) < 0 ? -1.0F : 1.0F) / (largest > 0 ? largest : 1.0F);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) out.normal[c * 3 + r] = cof[r][c] * scale;
  }
  out.color[0] = draw.color.r;
  out.color[1] = draw.color.g;
  out.color[2] = draw.color.b;
  out.color[3] = draw.color.a;
  return out;
}

}  // namespace

ScenePainter::~ScenePainter() {
  if (mInstanceBuffer != 0) glDeleteBuffers(1, &mInstanceBuffer);
  if (mRibbonBuffer != 0) glDeleteBuffers(1, &mRibbonBuffer);
  if (mRibbonArray != 0) glDeleteVertexArrays(1, &mRibbonArray);
}

bool ScenePainter::Init() {
  if (!mProgram.Build("scene", kVertexShader, kFragmentShader)) return false;
  if (!mRibbonProgram.Build("trail", kRibbonVertexShader, kRibbonFragmentShader)) return false;
  for (const engine::PrimitiveKind kind : EnumMembers(engine::PrimitiveKind{})) {
    mMeshes[static_cast<std::size_t>(kind)].Upload(BuildPrimitive(kind));
  }
  // Particles are many and small: a few facets are plenty.
  mMeshes[kParticleMesh].Upload(BuildPrimitive(engine::PrimitiveKind::Sphere, 8));
  glGenBuffers(1, &mInstanceBuffer);
  mViewProjection = mProgram.Uniform("uViewProjection");
  mLightDirection = mProgram.Uniform("uLightDirection");
  mLight = mProgram.Uniform("uLight");
  mEye = mProgram.Uniform("uEye");
  mRibbonViewProjection = mRibbonProgram.Uniform("uViewProjection");

  glGenVertexArrays(1, &mRibbonArray);
  glGenBuffers(1, &mRibbonBuffer);
  glBindVertexArray(mRibbonArray);
  glBindBuffer(GL_ARRAY_BUFFER, mRibbonBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, r)));
  glBindVertexArray(0);
  return true;
}

void ScenePainter::Paint(int width, int height, const FrameScene& frame, const std::function<void()>& backdrop) {
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const std::vector<const engine::Camera*>& cameras = frame.cameras;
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
    PaintCamera(*cameras[i], frame);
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

void ScenePainter::BuildRuns(float viewSign, engine::Vector3 eye) {
  const std::size_t count = mDraws.draws.size();
  struct Key {
    std::size_t mesh;
    int cull;
    float distance;
  };
  std::vector<Key> keys(count);
  for (std::size_t i = 0; i < count; ++i) {
    const MeshDraw& draw = mDraws.draws[i];
    Key& key = keys[i];
    key.mesh = draw.mesh == nullptr ? kParticleMesh : static_cast<std::size_t>(draw.kind);
    // Closed shapes hide their far side: not filling it saves the rasteriser
    // half its work. Which winding faces outwards on screen turns with every
    // mirror on the way (the world is left-handed, GL right-handed). A quad
    // is seen from both sides.
    if (draw.kind == engine::PrimitiveKind::Quad) key.cull = 0;
    else key.cull = viewSign * Determinant3(draw.model) < 0 ? GL_FRONT : GL_BACK;
    // Near to far by a shape's far extent: of shapes about the same place
    // the smaller ones come first, as they usually sit on or in the larger
    // (runners on a track on the ground), so the ground is drawn last and
    // the depth test spares what the others cover.
    const float radius = 0.5F * std::sqrt(engine::Vector3(draw.model.GetColumn(0)).SqrMagnitude() +
                                          engine::Vector3(draw.model.GetColumn(1)).SqrMagnitude() +
                                          engine::Vector3(draw.model.GetColumn(2)).SqrMagnitude());
    key.distance = (engine::Vector3(draw.model.GetColumn(3)) - eye).Magnitude() + radius;
  }
  mOrder.resize(count);
  for (std::size_t i = 0; i < count; ++i) mOrder[i] = i;
  std::stable_sort(mOrder.begin(), mOrder.begin() + static_cast<std::ptrdiff_t>(mDraws.opaqueCount),
                   [&](std::size_t a, std::size_t b) {
                     if (keys[a].mesh != keys[b].mesh) return keys[a].mesh < keys[b].mesh;
                     if (keys[a].cull != keys[b].cull) return keys[a].cull < keys[b].cull;
                     return keys[a].distance < keys[b].distance;
                   });
  mInstances.clear();
  mRuns.clear();
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t i = mOrder[n];
    const bool translucent = n >= mDraws.opaqueCount;
    if (mRuns.empty() || mRuns.back().mesh != keys[i].mesh || mRuns.back().cull != keys[i].cull ||
        mRuns.back().translucent != translucent) {
      mRuns.push_back({keys[i].mesh, keys[i].cull, mInstances.size(), 0, translucent});
    }
    mInstances.push_back(MakeInstance(mDraws.draws[i]));
    ++mRuns.back().count;
  }
}

void ScenePainter::DrawRuns(bool translucent) {
  for (const Run& run : mRuns) {
    if (run.translucent != translucent) continue;
    if (run.cull == 0) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(static_cast<GLenum>(run.cull));
    }
    mMeshes[run.mesh].DrawInstances(mInstanceBuffer, run.first, run.count);
  }
  glDisable(GL_CULL_FACE);
}

void ScenePainter::PaintCamera(const engine::Camera& camera, const FrameScene& frame) {
  if (!mProgram.Valid()) return;
  CollectSceneDraws(camera, frame, mDraws);
  const bool anyTrail = std::ranges::any_of(
      frame.trails, [&](const engine::TrailRenderer* t) { return camera.Renders(t->gameObject()->layer()); });
  if (mDraws.draws.empty() && !anyTrail) return;

  const auto viewProjection = ToGl(camera.projectionMatrix() * camera.worldToCameraMatrix());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  if (!mDraws.draws.empty()) {
    BuildRuns(Determinant3(camera.worldToCameraMatrix()), camera.transform().position());
    UseShapes(viewProjection.data(), camera.orthographic,
              camera.orthographic ? camera.transform().forward() * -1.0F : camera.transform().position());
    DrawRuns(false);
  }
  // Everything after the opaque shapes blends and leaves the depth as they made it.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (anyTrail) PaintTrails(camera, frame, viewProjection.data());
  if (mDraws.draws.size() > mDraws.opaqueCount) {
    mProgram.Use();
    DrawRuns(true);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
}

void ScenePainter::UseShapes(const float* viewProjection, bool orthographic, engine::Vector3 eyeOrBack) {
  glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(ShapeInstance)),
               mInstances.data(), GL_STREAM_DRAW);
  mProgram.Use();
  glUniformMatrix4fv(mViewProjection, 1, GL_FALSE, viewProjection);
  const engine::Vector3 light = LightDirection();
  glUniform3f(mLightDirection, light.x, light.y, light.z);
  glUniform2f(mLight, kAmbient, kDiffuse);
  glUniform4f(mEye, eyeOrBack.x, eyeOrBack.y, eyeOrBack.z, orthographic ? 0.0F : 1.0F);
}

void ScenePainter::PaintInterfaceShapes(int width, int height, std::span<const UiDraw> shapes) {
  if (!mProgram.Valid() || width <= 0 || height <= 0 || shapes.empty()) return;
  // Screen pixels to GL's cube, seen face-on from in front of the screen
  // (smaller z nearer). The map keeps handedness, as a camera's full
  // world-to-clip map does; its world-to-camera part alone mirrors.
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Matrix4x4 toClip = Matrix4x4::Identity();
  toClip.m[0][0] = 2 / w;
  toClip.m[0][3] = -1;
  toClip.m[1][1] = 2 / h;
  toClip.m[1][3] = -1;
  toClip.m[2][2] = 1 / kInterfaceDepth;
  const auto viewProjection = ToGl(toClip);
  const engine::Vector3 back{0, 0, -1};
  const engine::Vector3 eye{w * 0.5F, h * 0.5F, -kInterfaceDepth};

  glViewport(0, 0, width, height);
  // Over the interface drawn so far, whatever depth the world left.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  for (std::size_t first = 0; first < shapes.size();) {
    // Shapes under the same masks share one scissor.
    std::size_t end = first + 1;
    while (end < shapes.size() && shapes[end].clipped == shapes[first].clipped &&
           (!shapes[first].clipped || shapes[end].clip == shapes[first].clip)) {
      ++end;
    }
    mDraws.draws.clear();
    std::vector<std::pair<float, MeshDraw>> translucent;
    for (std::size_t i = first; i < end; ++i) {
      const UiDraw& shape = shapes[i];
      const MeshDraw draw{shape.mesh->primitive, shape.model, shape.color, shape.mesh};
      if (draw.color.a >= 1) mDraws.draws.push_back(draw);
      else translucent.emplace_back(shape.model.m[2][3], draw);
    }
    mDraws.opaqueCount = mDraws.draws.size();
    std::ranges::stable_sort(translucent, [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& entry : translucent) mDraws.draws.push_back(entry.second);

    if (shapes[first].clipped) {
      const engine::ui::Rect& c = shapes[first].clip;
      const int left = static_cast<int>(std::lround(c.x));
      const int bottom = static_cast<int>(std::lround(c.y));
      glEnable(GL_SCISSOR_TEST);
      glScissor(left, bottom, std::max(0, static_cast<int>(std::lround(c.x + c.width)) - left),
                std::max(0, static_cast<int>(std::lround(c.y + c.height)) - bottom));
    }
    BuildRuns(-1, eye);
    UseShapes(viewProjection.data(), true, back);
    glDisable(GL_BLEND);
    DrawRuns(false);
    if (mDraws.draws.size() > mDraws.opaqueCount) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      DrawRuns(true);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    first = end;
  }
  glDisable(GL_DEPTH_TEST);
}

void ScenePainter::PaintTrails(const engine::Camera& camera, const FrameScene& frame, const float* viewProjection) {
  if (!mRibbonProgram.Valid()) return;
  RibbonView view;
  view.perspective = !camera.orthographic;
  view.eyeOrBack = camera.orthographic ? camera.transform().forward() * -1.0F : camera.transform().position();
  mRibbon.clear();
  for (const engine::TrailRenderer* trail : frame.trails) {
    if (camera.Renders(trail->gameObject()->layer())) AppendTrailRibbon(*trail, view, mRibbon);
  }
  if (mRibbon.empty()) return;
  mRibbonProgram.Use();
  glUniformMatrix4fv(mRibbonViewProjection, 1, GL_FALSE, viewProjection);
  glBindVertexArray(mRibbonArray);
  glBindBuffer(GL_ARRAY_BUFFER, mRibbonBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mRibbon.size() * sizeof(RibbonVertex)), mRibbon.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mRibbon.size()));
  glBindVertexArray(0);
}

}  // namespace pinloop::render
