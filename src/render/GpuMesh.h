#pragma once
// A mesh in GL buffers with its vertex layout in a vertex array: attribute 0
// the position, 1 the normal; attributes 2-9 come per instance from a
// buffer of ShapeInstance records (the model matrix's columns, the normal
// matrix's columns and the colour), so one draw shows many copies.

#include <cstddef>

#include "render/Primitives.h"

namespace pinloop::render {

struct ShapeInstance {
  float model[16];   // column-major
  float normal[9];   // column-major
  float color[4];
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& mesh);
  // `count` instances from `instanceBuffer`, starting `first` records in.
  void DrawInstances(unsigned instanceBuffer, std::size_t first, int count) const;

 private:
  unsigned mVertexArray = 0;
  unsigned mVertexBuffer = 0;
  unsigned mIndexBuffer = 0;
  int mIndexCount = 0;
};

}  // namespace pinloop::render
