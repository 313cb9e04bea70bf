/*
 * Lists the trail's points from the newest to the oldest, measures the distance along them and
 * gives each point a left and a right edge with a colour. Neighbouring edges are then joined by
 * two triangles and added to the caller's vector, whose earlier contents stay.
 */
#include "render/TrailRibbon.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/scene3d/TrailRenderer.h"

namespace pinloop::render {

namespace {

using engine::Vector3;
using engine::ui::Color;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void AppendTrailRibbon(const engine::TrailRenderer& trail, const RibbonView& view, std::vector<RibbonVertex>& out) {
  // Newest first, so fraction 0 is the head.
  std::vector<Vector3> points;
  points.reserve(trail.points().size() + 1);
  const Vector3 head = trail.transform().position();
  // A head within 1e-4 of the last recorded point is left out: the tiny first segment would give
  // no usable direction.
  if (trail.points().empty() || engine::Distance(trail.points().back().position, head) > 1e-4F) points.push_back(head);
  for (auto it = trail.points().rbegin(); it != trail.points().rend(); ++it) points.push_back(it->position);
  if (points.size() < 2) return;

  std::vector<float> along(points.size(), 0);
  // Segments of length 3 and 1 give 0, 3, 4, hence the fractions 0, 0.75 and 1 below.
  for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + engine::Distance(points[i - 1], points[i]);
  const float length = along.back();
  if (!(length > 0)) return;

  struct Edge {
    Vector3 left, right;
    Color color;
  };
  std::vector<Edge> edges;
  edges.reserve(points.size());
  Vector3 lastSide{0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Inner points take the direction between their two neighbours, which smooths the bends; the
    // clamped indices leave each end its single segment.
    const Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    const Vector3 toEye = view.perspective ? view.eyeOrBack - points[i] : view.eyeOrBack;
    Vector3 side = engine::Cross(tangent, toEye);
    // Seen end on, a point keeps the side of the one before it.
    side = side.SqrMagnitude() > 1e-12F ? side.Normalized() : lastSide;
    // It starts as zero, so a first point seen end on gets no width.
    lastSide = side;
    const float fraction = along[i] / length;
    const float half = trail.WidthAt(fraction) * 0.5F;
    edges.push_back({points[i] - side * half, points[i] + side * half, Mix(trail.startColor, trail.endColor, fraction)});
  }
  auto vertex = [&](const Vector3& p, const Color& c) { out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a}); };
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const Edge& a = edges[i];
    const Edge& b = edges[i + 1];
    vertex(a.left, a.color);
    vertex(a.right, a.color);
    vertex(b.right, b.color);
    vertex(a.left, a.color);
    vertex(b.right, b.color);
    vertex(b.left, b.color);
  }
}

}  // namespace pinloop::render
