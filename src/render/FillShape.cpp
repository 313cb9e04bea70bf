#include "render/FillShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pinloop::render {

namespace {

using engine::Vector2;
using engine::ui::FillMethod;

constexpr float kPi = 3.14159265358979F;

void AddRect(std::vector<Vector2>& out, Vector2 lo, Vector2 hi) {
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from a point of the unit square leaves it.
Vector2 Exit(Vector2 from, float angle) {
  const Vector2 d{std::cos(angle), std::sin(angle)};
  float t = std::numeric_limits<float>::max();
  if (d.x > 1e-6F) t = std::min(t, (1 - from.x) / d.x);
  if (d.x < -1e-6F) t = std::min(t, -from.x / d.x);
  if (d.y > 1e-6F) t = std::min(t, (1 - from.y) / d.y);
  if (d.y < -1e-6F) t = std::min(t, -from.y / d.y);
  if (t == std::numeric_limits<float>::max()) t = 0;
  return {std::clamp(from.x + d.x * t, 0.0F, 1.0F), std::clamp(from.y + d.y * t, 0.0F, 1.0F)};
}

// A sweep from `start` by `sweep` radians (negative: clockwise) about a
// centre in or on the square, as a fan of triangles clipped to it. The
// square's corners inside the sweep are visited, so the edges stay exact.
void AddSweep(std::vector<Vector2>& out, Vector2 centre, float start, float sweep) {
  std::vector<float> steps{0, 1};
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    const Vector2 to = corner - centre;
    if (std::hypot(to.x, to.y) < 1e-6F) continue;
    // Progress of the corner along the sweep, 0..1 when inside it.
    float delta = std::atan2(to.y, to.x) - start;
    if (sweep < 0) delta = -delta;
    delta = std::fmod(delta, 2 * kPi);
    if (delta < 0) delta += 2 * kPi;
    const float progress = delta / std::abs(sweep);
    if (progress > 0 && progress < 1) steps.push_back(progress);
  }
  std::ranges::sort(steps);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    out.insert(out.end(), {centre, Exit(centre, start + sweep * steps[i]), Exit(centre, start + sweep * steps[i + 1])});
  }
}

}  // namespace

std::vector<Vector2> FillTriangles(const FillSettings& fill) {
  std::vector<Vector2> out;
  const float amount = std::clamp(fill.amount, 0.0F, 1.0F);
  if (!(amount > 0)) return out;
  const float turn = fill.clockwise ? -1.0F : 1.0F;
  switch (fill.method) {
    case FillMethod::Horizontal:
      if (fill.origin == 1) AddRect(out, {1 - amount, 0}, {1, 1});
      else AddRect(out, {0, 0}, {amount, 1});
      return out;
    case FillMethod::Vertical:
      if (fill.origin == 1) AddRect(out, {0, 1 - amount}, {1, 1});
      else AddRect(out, {0, 0}, {1, amount});
      return out;
    case FillMethod::Radial90: {
      // Origins: bottom-left, top-left, top-right, bottom-right.
      constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const int o = std::clamp(fill.origin, 0, 3);
      const float inward = kPi / 4 - static_cast<float>(o) * kPi / 2;
      AddSweep(out, kCorners[o], inward - turn * kPi / 4, turn * amount * kPi / 2);
      return out;
    }
    case FillMethod::Radial180: {
      // Origins: bottom, left, top, right edge.
      constexpr Vector2 kEdges[4] = {{0.5F, 0}, {0, 0.5F}, {0.5F, 1}, {1, 0.5F}};
      const int o = std::clamp(fill.origin, 0, 3);
      const float inward = kPi / 2 - static_cast<float>(o) * kPi / 2;
      AddSweep(out, kEdges[o], inward - turn * kPi / 2, turn * amount * kPi);
      return out;
    }
    case FillMethod::Radial360: {
      // Origins: bottom, right, top, left; the sweep starts pointing there.
      const int o = std::clamp(fill.origin, 0, 3);
      const float start = -kPi / 2 + static_cast<float>(o) * kPi / 2;
      AddSweep(out, {0.5F, 0.5F}, start, turn * amount * 2 * kPi);
      return out;
    }
  }
  return out;
}

std::vector<Vector2> ImageTriangles(const engine::ui::Image& image) {
  if (image.type != engine::ui::ImageType::Filled) {
    std::vector<Vector2> out;
    AddRect(out, {0, 0}, {1, 1});
    return out;
  }
  return FillTriangles({image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()});
}

}  // namespace pinloop::render
