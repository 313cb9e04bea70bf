/*
 * Decides whether two placed shapes overlap, from their centres, sizes and rotations alone, and
 * keeps nothing between calls. Overlaps picks the test by the two kinds and hands a mixed pair
 * over with the sphere first. The sphere tests compare squared distances, which spares a square
 * root. Two boxes are tried along up to fifteen axes, and the first one showing a gap ends the
 * test.
 */
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Axes {
  Vector3 a[3];
};

// The order matches halfExtents x, y, z, so one index picks an axis and its half size.
Axes AxesOf(Quaternion rotation) {
  return {{rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()}};
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  const float r = a.radius + b.radius;
  // Radii 1 and 2 with centres 3 apart give 9 < 9, so touching is no overlap.
  return (a.center - b.center).SqrMagnitude() < r * r;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
  // The sphere's centre in the box's frame, then the nearest point of the box to it.
  const Vector3 local = Inverse(box.rotation) * (sphere.center - box.center);
  // std::clamp needs low <= high, so half extents must not be negative. A centre inside the box is
  // its own nearest point, at distance 0.
  const Vector3 nearest{std::clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                        std::clamp(local.y, -box.halfExtents.y, box.halfExtents.y),
                        std::clamp(local.z, -box.halfExtents.z, box.halfExtents.z)};
  return (local - nearest).SqrMagnitude() < sphere.radius * sphere.radius;
}

// Separating axes of two oriented boxes: the 3 + 3 face normals and the 9 edge cross products.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const Axes A = AxesOf(a.rotation);
  const Axes B = AxesOf(b.rotation);
  const Vector3 d = b.center - a.center;
  const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  float r[3][3];
  float absR[3][3];
  // Edges that are nearly parallel give a near-zero cross product; the epsilon keeps that axis harmless.
  constexpr float kEpsilon = 1e-6F;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Dot(A.a[i], B.a[j]);
      absR[i][j] = std::abs(r[i][j]) + kEpsilon;
    }
  }
  const float t[3] = {Dot(d, A.a[0]), Dot(d, A.a[1]), Dot(d, A.a[2])};

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) >= ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The offset along b's axis j, rebuilt from a's frame; it needs the signed r, since terms may
    // cancel.
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) >= ra + eb[j]) return false;
  }
  // The cross products are not normalised: their length scales both sides of the comparison alike.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tl = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (tl >= ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return SphereSphere(a, b);
  if (a.kind == Kind::Sphere) return SphereBox(a, b);
  if (b.kind == Kind::Sphere) return SphereBox(b, a);
  return BoxBox(a, b);
}

}  // namespace engine
