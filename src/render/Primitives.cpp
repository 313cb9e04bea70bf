#include "render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace pinloop::render {

namespace {

using engine::Vector3;

constexpr float kPi = 3.14159265358979F;

std::uint16_t Index(const MeshData& mesh) { return static_cast<std::uint16_t>(mesh.vertices.size()); }

void Quad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A grid of rings around Y: ring r has `segments + 1` vertices (the seam is
// doubled so every ring closes), consecutive rings are joined by quads.
void JoinRings(MeshData& mesh, std::uint16_t first, int rings, int segments) {
  const int stride = segments + 1;
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint16_t>(first + r * stride + s);
      const auto b = static_cast<std::uint16_t>(a + stride);
      Quad(mesh, a, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
    }
  }
}

MeshData Box() {
  MeshData mesh;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3 n : normals) {
    // Two axes across the face, so the four corners are n/2 ± u/2 ± v/2.
    const Vector3 u = std::abs(n.y) > 0.5F ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v = engine::Cross(n, u);
    const std::uint16_t first = Index(mesh);
    for (const auto& [su, sv] : {std::pair{-1.0F, -1.0F}, {1.0F, -1.0F}, {1.0F, 1.0F}, {-1.0F, 1.0F}}) {
      mesh.vertices.push_back({(n + u * su + v * sv) * 0.5F, n});
    }
    Quad(mesh, first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
         static_cast<std::uint16_t>(first + 3));
  }
  return mesh;
}

// A sphere of radius `radius` whose upper half is lifted by `lift` and lower
// half lowered by it: a plain sphere for lift 0, a capsule otherwise.
MeshData Capsule(int segments, float radius, float lift) {
  MeshData mesh;
  const int halfRings = std::max(2, segments / 4);
  // Both hemispheres have a ring at the equator; with a lift they differ and
  // the quads between them make the straight part.
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r <= halfRings; ++r) {
      const float t = static_cast<float>(r) / static_cast<float>(halfRings);
      // Latitude from the south pole to the equator, then equator to north pole.
      const float latitude = (half == 0 ? -0.5F + 0.5F * t : 0.5F * t) * kPi;
      const float y = std::sin(latitude);
      const float ring = std::cos(latitude);
      for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0F * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 normal{ring * std::cos(angle), y, ring * std::sin(angle)};
        Vector3 position = normal * radius;
        position.y += half == 0 ? -lift : lift;
        mesh.vertices.push_back({position, normal});
      }
    }
  }
  JoinRings(mesh, 0, 2 * (halfRings + 1), segments);
  return mesh;
}

MeshData Cylinder(int segments) {
  MeshData mesh;
  // The side: two rings with outward normals.
  for (const float y : {-0.5F, 0.5F}) {
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.0F * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 normal{std::cos(angle), 0, std::sin(angle)};
      mesh.vertices.push_back({Vector3{normal.x * 0.5F, y, normal.z * 0.5F}, normal});
    }
  }
  JoinRings(mesh, 0, 2, segments);
  // The caps: a centre and a ring each, with the cap's own normal.
  for (const float y : {-0.5F, 0.5F}) {
    const Vector3 normal{0, y > 0 ? 1.0F : -1.0F, 0};
    const std::uint16_t centre = Index(mesh);
    mesh.vertices.push_back({Vector3{0, y, 0}, normal});
    for (int s = 0; s < segments; ++s) {
      const float angle = 2.0F * kPi * static_cast<float>(s) / static_cast<float>(segments);
      mesh.vertices.push_back({Vector3{0.5F * std::cos(angle), y, 0.5F * std::sin(angle)}, normal});
    }
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint16_t>(centre + 1 + s);
      const auto b = static_cast<std::uint16_t>(centre + 1 + (s + 1) % segments);
      // Counter-clockwise seen from outside, as the upper cap is seen from above.
      if (y > 0) mesh.indices.insert(mesh.indices.end(), {centre, b, a});
      else mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    }
  }
  return mesh;
}

MeshData FlatQuad() {
  MeshData mesh;
  const Vector3 normal{0, 0, -1};
  mesh.vertices = {{{-0.5F, -0.5F, 0}, normal}, {{0.5F, -0.5F, 0}, normal}, {{0.5F, 0.5F, 0}, normal},
                   {{-0.5F, 0.5F, 0}, normal}};
  Quad(mesh, 0, 3, 2, 1);
  return mesh;
}

}  // namespace

MeshData BuildPrimitive(engine::PrimitiveKind kind, int segments) {
  // Enough below the 16-bit index limit for any sensible detail.
  segments = std::clamp(segments, 3, 128);
  switch (kind) {
    case engine::PrimitiveKind::Sphere: return Capsule(segments, 0.5F, 0);
    case engine::PrimitiveKind::Box: return Box();
    case engine::PrimitiveKind::Cylinder: return Cylinder(segments);
    case engine::PrimitiveKind::Capsule: return Capsule(segments, 0.5F, 0.5F);
    case engine::PrimitiveKind::Quad: return FlatQuad();
  }
  return Box();
}

engine::Vector3 UnitExtents(engine::PrimitiveKind kind) {
  if (kind == engine::PrimitiveKind::Capsule) return {1, 2, 1};
  return Vector3::One();
}

}  // namespace pinloop::render
