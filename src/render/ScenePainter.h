#pragma once
// Draws what cameras see of the 3D scene: each camera in depth order clears
// as its flags say, then draws its shapes lit by one directional light and
// an ambient term, and its trails as ribbons. Shapes of the same mesh go
// in one instanced draw: opaque ones grouped by mesh and near to far within
// a group (so the depth test spares the far ones' shading), translucent
// ones far to near, merged only where neighbours share a mesh. Needs a
// current GL ES 3 context.

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "render/FrameScene.h"
#include "render/GpuMesh.h"
#include "render/SceneCollector.h"
#include "render/ShaderProgram.h"
#include "render/TrailRibbon.h"
#include "render/UiCollector.h"

namespace engine {
class Camera;
}

namespace pinloop::render {

class ScenePainter {
 public:
  ScenePainter() = default;
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  bool Init();
  // The whole screen, `width` x `height` pixels; with no camera it is
  // cleared to a dark grey so an empty scene is still visibly drawn.
  // `backdrop` runs once, after the first clear and before any shape.
  void Paint(int width, int height, const FrameScene& frame, const std::function<void()>& backdrop);
  // Shapes of a canvas (UiDraw::mesh set), over what the screen holds:
  // their own depth, lit alike, each clipped as its draw says.
  void PaintInterfaceShapes(int width, int height, std::span<const UiDraw> shapes);

 private:
  // The primitive meshes by kind, then the coarse sphere particles use.
  static constexpr std::size_t kParticleMesh = 5;
  struct Run {
    std::size_t mesh = 0;
    int cull = 0;  // 0 none, else GL_FRONT / GL_BACK
    std::size_t first = 0;
    int count = 0;
    bool translucent = false;
  };

  void Clear(const engine::Camera& camera);
  void PaintCamera(const engine::Camera& camera, const FrameScene& frame);
  // `viewSign` is the determinant's sign of a camera's world-to-camera map
  // (negative for the engine's left-handed world seen by GL).
  void BuildRuns(float viewSign, engine::Vector3 eye);
  void DrawRuns(bool translucent);
  // Uploads mInstances and sets the shape program's uniforms; `eyeOrBack`
  // is the eye, or for an orthographic view the way back to it.
  void UseShapes(const float* viewProjection, bool orthographic, engine::Vector3 eyeOrBack);
  void PaintTrails(const engine::Camera& camera, const FrameScene& frame, const float* viewProjection);

  ShaderProgram mProgram;
  ShaderProgram mRibbonProgram;
  std::array<GpuMesh, 6> mMeshes;
  unsigned mInstanceBuffer = 0;
  unsigned mRibbonArray = 0;
  unsigned mRibbonBuffer = 0;
  int mViewProjection = -1;
  int mLightDirection = -1;
  int mLight = -1;
  int mEye = -1;
  int mRibbonViewProjection = -1;
  // Kept between frames so their memory is reused.
  SceneDraws mDraws;
  std::vector<std::size_t> mOrder;
  std::vector<ShapeInstance> mInstances;
  std::vector<Run> mRuns;
  std::vector<RibbonVertex> mRibbon;
};

}  // namespace pinloop::render
