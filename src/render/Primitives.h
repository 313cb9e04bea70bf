#pragma once
// Meshes of the unit primitives, built in code and centred on the origin:
// extents 1 on every axis (a quad is flat in Z), except the capsule, which
// is 1 across and 2 tall so its ends are half spheres at the usual
// proportions. A model matrix scaling by wanted extents / UnitExtents gives
// the shape its size. Cylinders and capsules stand along Y; a quad faces -Z.
// Normals point outwards and have unit length; triangles go round
// counter-clockwise seen from outside (about the normal, right-handed), so
// the far side of a closed shape can be culled.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/scene3d/MeshRenderer.h"

namespace pinloop::render {

struct MeshVertex {
  engine::Vector3 position;
  engine::Vector3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  // Triangles, three indices each.
  std::vector<std::uint16_t> indices;
};

// `segments` is the number of steps around the Y axis (at least 3); rings
// along the height follow from it.
MeshData BuildPrimitive(engine::PrimitiveKind kind, int segments = 24);
engine::Vector3 UnitExtents(engine::PrimitiveKind kind);

}  // namespace pinloop::render
