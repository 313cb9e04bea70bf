#include "engine/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// The lossy scale of a turning object wobbles in its last bits; that is not a change of shape.
bool NearlySame(Vector3 a, Vector3 b) {
  const auto near = [](float x, float y) {
    return std::abs(x - y) <= 1e-5F * std::max({1.0F, std::abs(x), std::abs(y)});
  };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

// Never reset: a shape number names one build of one spline's curve for the whole process.
std::uint64_t gLastShape = 0;

}  // namespace

void Spline::SetSamplesPerSegment(int samples) { mSamplesPerSegment = std::clamp(samples, 2, 1024); }

int Spline::pointCount() const {
  int count = 0;
  for (const GameObject* child : gameObject()->children()) {
    if (child->IsAlive()) ++count;
  }
  return count;
}

Vector3 Spline::GetPoint(int index) const {
  int i = 0;
  for (const GameObject* child : gameObject()->children()) {
    if (!child->IsAlive()) continue;
    if (i++ == index) return child->transform().position();
  }
  return transform().position();
}

int Spline::SegmentCount(const Table& table) {
  const int n = static_cast<int>(table.points.size());
  if (n < 2) return 0;
  return table.closed ? n : n - 1;
}

const Spline::Table& Spline::Refresh() const {
  const Transform& tr = transform();
  Table& t = mTable;
  if (mPose.mSeen != tr.worldVersion()) RefreshPose(tr);
  // The points are known by the object's children version, which moves on
  // any new local values of a child, a child coming, leaving, changing place
  // or going (its destruction asked or done); a new world placement needs
  // only a look at the scale.
  if (t.samples == mSamplesPerSegment && t.closed == mClosed && t.children == tr.childrenVersion()) {
    if (NearlySame(t.scale, tr.lossyScale())) {
      t.worldSeen = tr.worldVersion();
      return t;
    }
  }
  const Vector3 scale = tr.lossyScale();
  t.points.clear();
  for (const GameObject* child : gameObject()->children()) {
    if (!child->IsAlive()) continue;
    t.points.push_back(child->transform().localPosition());
  }
  t.version = ++gLastShape;
  t.children = tr.childrenVersion();
  t.worldSeen = tr.worldVersion();
  t.scale = scale;
  t.closed = mClosed;
  t.samples = mSamplesPerSegment;
  t.sampled.clear();
  t.distances.clear();
  const int segments = SegmentCount(t);
  const int total = segments * t.samples;
  // Lengths are taken on the points scaled like the object: turning and moving it changes no length.
  Vector3 last = Scale(scale, t.points.empty() ? Vector3::Zero() : t.points.front());
  double run = 0;
  for (int k = 0; k <= total; ++k) {
    const Vector3 p = Scale(scale, CurveAt(t, static_cast<double>(k) / t.samples));
    run += Distance(p, last);
    t.sampled.push_back(p);
    t.distances.push_back(run);
    last = p;
  }
  return t;
}

Vector3 Spline::CurveAt(const Table& table, double t, Vector3* derivative) {
  const auto& pts = table.points;
  const int n = static_cast<int>(pts.size());
  if (n < 2) {
    if (derivative != nullptr) *derivative = Vector3::Zero();
    return n == 0 ? Vector3::Zero() : pts[0];
  }
  const int segments = table.closed ? n : n - 1;
  int seg = std::clamp(static_cast<int>(std::floor(t)), 0, segments - 1);
  const auto u = static_cast<float>(t - seg);
  // Neighbours wrap round on a closed curve; an open one mirrors its end points.
  const auto at = [&](int i) -> Vector3 {
    if (table.closed) return pts[static_cast<std::size_t>(((i % n) + n) % n)];
    if (i < 0) return pts[0] * 2.0F - pts[1];
    if (i >= n) return pts[static_cast<std::size_t>(n - 1)] * 2.0F - pts[static_cast<std::size_t>(n - 2)];
    return pts[static_cast<std::size_t>(i)];
  };
  const Vector3 p0 = at(seg - 1);
  const Vector3 p1 = at(seg);
  const Vector3 p2 = at(seg + 1);
  const Vector3 p3 = at(seg + 2);
  const Vector3 a = p1 * 2.0F;
  const Vector3 b = p2 - p0;
  const Vector3 c = p0 * 2.0F - p1 * 5.0F + p2 * 4.0F - p3;
  const Vector3 d = p1 * 3.0F - p0 - p2 * 3.0F + p3;
  if (derivative != nullptr) *derivative = (b + c * (2.0F * u) + d * (3.0F * u * u)) * 0.5F;
  return (a + b * u + c * (u * u) + d * (u * u * u)) * 0.5F;
}

double Spline::ClampPercent(double percent) const {
  if (!std::isfinite(percent)) return 0;
  if (percent >= 0 && percent <= 1) return percent;
  if (!mClosed) return std::clamp(percent, 0.0, 1.0);
  return percent - std::floor(percent);
}

double Spline::ParameterAt(const Table& table, double percent) {
  if (table.distances.size() < 2) return 0;
  const double total = table.distances.back();
  if (total <= 0) return 0;
  const double target = percent * total;
  const auto it = std::upper_bound(table.distances.begin(), table.distances.end(), target);
  if (it == table.distances.end()) return static_cast<double>(table.distances.size() - 1) / table.samples;
  const auto k = static_cast<std::size_t>(it - table.distances.begin());
  if (k == 0) return 0;
  const double from = table.distances[k - 1];
  const double span = table.distances[k] - from;
  const double frac = span > 0 ? (target - from) / span : 0;
  return (static_cast<double>(k - 1) + frac) / table.samples;
}

float Spline::length() const {
  const Table& t = Current();
  return t.distances.empty() ? 0.0F : static_cast<float>(t.distances.back());
}

Spline::LocalSample Spline::SampleLocal(double percent) const {
  const Table& t = Current();
  LocalSample s;
  if (t.points.empty()) return s;
  s.empty = false;
  s.param = ParameterAt(t, ClampPercent(percent));
  s.point = CurveAt(t, s.param, &s.derivative);
  return s;
}

Spline::Sample Spline::ToWorld(const LocalSample& local) const {
  const Transform& tr = transform();
  if (local.empty) return {tr.position(), tr.forward()};
  const Matrix4x4& m = tr.localToWorldMatrix();
  Sample s;
  s.position = m.MultiplyPoint(local.point);
  s.direction = m.MultiplyVector(local.derivative).Normalized();
  if (s.direction == Vector3::Zero()) {
    // A standstill on the curve (points on top of each other): look along the way on.
    const Table& t = Current();
    const Vector3 ahead =
        tr.TransformPoint(CurveAt(t, std::min(local.param + 1e-3, static_cast<double>(SegmentCount(t)))));
    s.direction = (ahead - s.position).Normalized();
    if (s.direction == Vector3::Zero()) s.direction = tr.forward();
  }
  return s;
}

void Spline::RefreshPose(const Transform& tr) const {
  WorldPose& pose = mPose;
  pose.mSeen = tr.worldVersion();
  const Quaternion turn = tr.rotation();
  const Matrix4x4& m = tr.localToWorldMatrix();
  pose.mTurn = turn;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) pose.mColumns[c][r] = m.m[r][c];
  }
  // The matrix must be exactly scale times the turn: a mirror, a skew or an uneven scale
  // would bend directions differently from the turn.
  const float scale = m.m[1][1];
  const auto near = [scale](Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() <= 1e-12F * scale * scale; };
  pose.mTurnsAboutUp = turn.x * turn.x + turn.z * turn.z <= 1e-12F && scale > 0 &&
                       near(m.GetColumn(0), turn * Vector3::Right() * scale) &&
                       near(m.GetColumn(1), Vector3::Up() * scale) && near(m.GetColumn(2), turn * Vector3::Forward() * scale);
}

double Spline::Project(Vector3 worldPoint) const {
  const Table& t = Current();
  if (t.sampled.size() < 2 || t.distances.back() <= 0) return 0;
  // Into the space the samples are in: the object's space with its scale put back, a rigid copy of the world.
  const Vector3 q = Scale(t.scale, transform().InverseTransformPoint(worldPoint));
  std::size_t best = 0;
  float bestDistance = (t.sampled[0] - q).SqrMagnitude();
  for (std::size_t k = 1; k < t.sampled.size(); ++k) {
    const float d = (t.sampled[k] - q).SqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  // Refine on the two sample spans next to the nearest sample.
  double bestArc = t.distances[best];
  for (std::size_t k : {best, best + 1}) {
    if (k == 0 || k >= t.sampled.size()) continue;
    const Vector3 a = t.sampled[k - 1];
    const Vector3 ab = t.sampled[k] - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 0) continue;
    const float f = std::clamp(Dot(q - a, ab) / len2, 0.0F, 1.0F);
    const float d = (a + ab * f - q).SqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      bestArc = t.distances[k - 1] + (t.distances[k] - t.distances[k - 1]) * f;
    }
  }
  const double percent = bestArc / t.distances.back();
  return mClosed && percent >= 1 ? 0 : percent;
}

}  // namespace engine
