#pragma once
// Axis-aligned rectangles and the 2D affine maps between interface spaces.

#include <array>

#include "engine/Math.h"

namespace engine::ui {

struct Rect {
  float x = 0;  // left
  float y = 0;  // bottom
  float width = 0;
  float height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5F, y + height * 0.5F}; }
  // Edges included; an empty or negative rectangle contains nothing.
  bool Contains(Vector2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// p -> (a·x + b·y + tx, c·x + d·y + ty).
struct Affine2 {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // Linear part only.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // The map back; false (and p unchanged) when the map flattens the plane (a zero scale).
  bool Invert(Vector2& p) const;
  friend Affine2 operator*(const Affine2& m, const Affine2& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d, m.a * n.tx + m.b * n.ty + m.tx, m.c * n.tx + m.d * n.ty + m.ty};
  }
};

inline bool Affine2::Invert(Vector2& p) const {
  const float det = Determinant();
  if (!(std::fabs(det) > 1e-12F)) return false;
  const float x = p.x - tx;
  const float y = p.y - ty;
  p = {(d * x - b * y) / det, (a * y - c * x) / det};
  return true;
}

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vector2, 4>;

}  // namespace engine::ui
