#include "render/GpuMesh.h"

#include <cstddef>

#include "render/Gl.h"

namespace pinloop::render {

GpuMesh::~GpuMesh() {
  if (mVertexArray != 0) glDeleteVertexArrays(1, &mVertexArray);
  if (mVertexBuffer != 0) glDeleteBuffers(1, &mVertexBuffer);
  if (mIndexBuffer != 0) glDeleteBuffers(1, &mIndexBuffer);
}

void GpuMesh::Upload(const MeshData& mesh) {
  if (mVertexArray == 0) {
    glGenVertexArrays(1, &mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
  }
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
  mIndexCount = static_cast<int>(mesh.indices.size());
}

void GpuMesh::Draw() const {
  if (mIndexCount == 0) return;
  glBindVertexArray(mVertexArray);
  glDrawElements(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
}

}  // namespace pinloop::render
