#pragma once
// Draws what cameras see of the 3D scene: each camera in depth order clears
// as its flags say, then draws its shapes lit by one directional light and
// an ambient term. Needs a current GL ES 3 context.

#include <array>
#include <functional>
#include <memory>

#include "render/GpuMesh.h"
#include "render/ShaderProgram.h"

namespace engine {
class Camera;
}

namespace pinloop::render {

class ScenePainter {
 public:
  bool Init();
  // The whole screen, `width` x `height` pixels; with no camera it is
  // cleared to a dark grey so an empty scene is still visibly drawn.
  // `backdrop` runs once, after the first clear and before any shape.
  void Paint(int width, int height, const std::function<void()>& backdrop);

 private:
  void Clear(const engine::Camera& camera);
  void PaintCamera(const engine::Camera& camera);

  ShaderProgram mProgram;
  std::array<GpuMesh, 5> mMeshes;
  int mViewProjection = -1;
  int mModel = -1;
  int mNormalMatrix = -1;
  int mColor = -1;
  int mLightDirection = -1;
  int mLight = -1;
  int mEye = -1;
};

}  // namespace pinloop::render
