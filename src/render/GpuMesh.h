#pragma once
// A mesh in GL buffers with its vertex layout in a vertex array: attribute 0
// the position, 1 the normal.

#include "render/Primitives.h"

namespace pinloop::render {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& mesh);
  void Draw() const;

 private:
  unsigned mVertexArray = 0;
  unsigned mVertexBuffer = 0;
  unsigned mIndexBuffer = 0;
  int mIndexCount = 0;
};

}  // namespace pinloop::render
