/*
 * Keeps one mesh in GL buffers and draws many copies of it from a shared buffer of instance
 * records. Upload fixes the per-vertex layout in the vertex array, while DrawInstances points the
 * per-instance attributes at the wanted records before each draw. Upload has to come first, since
 * a mesh without indices draws nothing.
 */
#include "render/GpuMesh.h"

#include "render/Gl.h"

namespace pinloop::render {

namespace {

constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kInstanceAttributes = 8;

}  // namespace

// GL names can only be deleted with their context current, so the mesh must be destroyed before
// the context is.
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
  // The vertex array remembers the index buffer binding, so it has to be bound here and must be
  // released before any other index buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  for (GLuint i = 0; i < kInstanceAttributes; ++i) {
    glEnableVertexAttribArray(kFirstInstanceAttribute + i);
    // Divisor 1 advances these attributes once per instance instead of once per vertex.
    glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
  }
  glBindVertexArray(0);
  mIndexCount = static_cast<int>(mesh.indices.size());
}

void GpuMesh::DrawInstances(unsigned instanceBuffer, std::size_t first, int count) const {
  if (mIndexCount == 0 || count <= 0) return;
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // GL ES 3 has no base instance: the records start where the pointers say.
  const std::size_t base = first * sizeof(ShapeInstance);
  auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  constexpr GLsizei stride = sizeof(ShapeInstance);
  // A matrix takes one attribute per column: the model fills 2 to 5, the normal matrix 6 to 8, the
  // colour 9. With 116-byte records and first 2, base is 232 and model column 1 starts at 248.
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(ShapeInstance, model) + c * 4 * sizeof(float)));
  }
  for (GLuint c = 0; c < 3; ++c) {
    glVertexAttribPointer(kFirstInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(ShapeInstance, normal) + c * 3 * sizeof(float)));
  }
  glVertexAttribPointer(kFirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ShapeInstance, color)));
  // The null pointer is offset 0 in the index buffer held by the vertex array; the index type must
  // match the 16-bit MeshData indices.
  glDrawElementsInstanced(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_SHORT, nullptr, count);
  glBindVertexArray(0);
}

}  // namespace pinloop::render
