/*
 * Builds rotations as quaternions, converts them to and from Euler angles, blends them, and
 * composes and inverts affine matrices. Quaternion inputs are normalised before use, so slightly
 * drifted values still work. Degenerate input gives a defined result instead of a division by
 * zero: a zero axis or forward yields the identity, a singular matrix yields zeros. Angles are
 * degrees at the interface and radians inside.
 */
#include "engine/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  // A quaternion stores the half angle: 90 degrees about Y gives sin 45 and cos 45, so (0, 0.707,
  // 0, 0.707).
  const float half = degrees * kDeg2Rad * 0.5F;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  // Z, then X, then Y about the fixed axes: the Y turn is applied last, so it is leftmost.
  return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
         AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Cross(up, f).Normalized();
  if (r == Vector3::Zero()) {
    // Up and forward are parallel: any right at a right angle to forward will do.
    r = Cross(std::abs(f.y) < 0.9F ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  }
  // Already unit length, since f and r are unit vectors at a right angle.
  const Vector3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f, to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace is 4w² - 1, so a positive one means |w| is above 0.5. Otherwise the largest diagonal
  // entry marks the largest of x, y and z, which is then at least 0.5. Either way s, four times
  // the chosen component, stays clear of zero.
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // One division per branch; the rest are products with its result.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0F) * 2.0F;
    const float inv = 1.0F / s;
    q = {(m21 - m12) * inv, (m02 - m20) * inv, (m10 - m01) * inv, 0.25F * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0F + m00 - m11 - m22) * 2.0F;
    const float inv = 1.0F / s;
    q = {0.25F * s, (m01 + m10) * inv, (m02 + m20) * inv, (m21 - m12) * inv};
  } else if (m11 > m22) {
    // Looking along -Z with Y up lands here: the diagonal is -1, 1, -1, s is 4, and the result is
    // (0, 1, 0, 0), a half turn about Y.
    const float s = std::sqrt(1.0F + m11 - m00 - m22) * 2.0F;
    const float inv = 1.0F / s;
    q = {(m01 + m10) * inv, 0.25F * s, (m12 + m21) * inv, (m02 - m20) * inv};
  } else {
    const float s = std::sqrt(1.0F + m22 - m00 - m11) * 2.0F;
    const float inv = 1.0F / s;
    q = {(m02 + m20) * inv, (m12 + m21) * inv, 0.25F * s, (m10 - m01) * inv};
  }
  return q.Normalized();
}

namespace {

// Maps any finite angle into [0, 360): 450 becomes 90 and -90 becomes 270.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0F);
  if (d < 0) d += 360.0F;
  // fmod of a tiny negative number can land on 360 after the addition.
  return d >= 360.0F ? 0.0F : d;
}

}  // namespace

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // Rows of the rotation matrix Ry * Rx * Rz that carry the three angles.
  const float m02 = 2 * (q.x * q.z + q.w * q.y);
  const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  const float m12 = 2 * (q.y * q.z - q.w * q.x);
  const float m10 = 2 * (q.x * q.y + q.w * q.z);
  const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  // m12 is minus the sine of X. Rounding can push it just past 1, where asin would return NaN.
  const float sinX = std::clamp(-m12, -1.0F, 1.0F);
  float x = std::asin(sinX);
  float y = 0;
  float z = 0;
  // Both arguments of each atan2 carry the factor cos X, which cancels while it is clearly above
  // zero. Within about 0.8 degrees of vertical it is too small to rely on.
  if (std::abs(sinX) < 0.9999F) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    y = std::atan2(-m20, m00);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value; the minimum keeps acos in its
  // domain.
  const float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0F);
  // Near 1 acos magnifies rounding noise, so angles below roughly 0.16 degrees read as 0.
  return d > 1.0F - 1e-6F ? 0.0F : 2.0F * std::acos(d) * kRad2Deg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0F, 1.0F);
  a = a.Normalized();
  b = b.Normalized();
  float d = Dot(a, b);
  if (d < 0) {
    // Negating b keeps its rotation but puts it on a's side, which selects the shorter arc.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1 - t;
  float wb = t;
  // Nearly equal rotations keep the linear weights, because sin(theta) would approach zero as a
  // divisor; the final normalisation restores unit length.
  if (d < 0.9995F) {
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  const Quaternion q = r.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 out;
  // Each rotation column is multiplied by one scale component, which is what makes the scale act
  // before the rotation.
  out.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  out.m[0][1] = 2 * (xy - wz) * s.y;
  out.m[0][2] = 2 * (xz + wy) * s.z;
  out.m[1][0] = 2 * (xy + wz) * s.x;
  out.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  out.m[1][2] = 2 * (yz - wx) * s.z;
  out.m[2][0] = 2 * (xz - wy) * s.x;
  out.m[2][1] = 2 * (yz + wx) * s.y;
  out.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  out.m[0][3] = t.x;
  out.m[1][3] = t.y;
  out.m[2][3] = t.z;
  return out;
}

// The product applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      out.m[i][j] = sum;
    }
  }
  return out;
}

Matrix4x4 Matrix4x4::Inverse() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  // Cofactors of the first row, used for the determinant and again as the inverse's first column.
  const float co00 = e * i - f * h, co01 = f * g - d * i, co02 = d * h - e * g;
  const float det = a * co00 + b * co01 + c * co02;
  Matrix4x4 out;
  // The determinant shrinks with the cube of a uniform scale: 1e-6 gives 1e-18 and is inverted,
  // 1e-7 gives 1e-21 and counts as singular.
  if (std::abs(det) < 1e-20F) {
    for (auto& row : out.m) {
      for (float& v : row) v = 0;
    }
    return out;
  }
  const float inv = 1.0F / det;
  out.m[0][0] = co00 * inv;
  out.m[0][1] = (c * h - b * i) * inv;
  out.m[0][2] = (b * f - c * e) * inv;
  out.m[1][0] = co01 * inv;
  out.m[1][1] = (a * i - c * g) * inv;
  out.m[1][2] = (c * d - a * f) * inv;
  out.m[2][0] = co02 * inv;
  out.m[2][1] = (b * g - a * h) * inv;
  out.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t{m[0][3], m[1][3], m[2][3]};
  // Undoing p' = A p + t gives p = A⁻¹ p' - A⁻¹ t, so the 3x3 part must be complete before this
  // call.
  const Vector3 back = out.MultiplyVector(t);
  out.m[0][3] = -back.x;
  out.m[1][3] = -back.y;
  out.m[2][3] = -back.z;
  return out;
}

}  // namespace engine
