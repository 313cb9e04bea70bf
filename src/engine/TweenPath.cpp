/*
 * Turns a list of points into a table of samples, each pairing a segment and curve parameter with
 * the length travelled so far. The constructor builds the table once; PointAt searches it to turn
 * a length fraction into a segment and parameter, which PointOnSegment evaluates. FractionOfPoint
 * reads the same table by index, so it depends on the order in which samples are pushed.
 */
#include "engine/TweenPath.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array kPathTypes{PathType::Linear, PathType::CatmullRom};

// Cubic through p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the tangents, which are (p2 -
// p0) / 2 and (p3 - p1) / 2.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (p1 * 2.0F + (p2 - p0) * u + (p0 * 2.0F - p1 * 5.0F + p2 * 4.0F - p3) * u2 +
          (p1 * 3.0F - p0 - p2 * 3.0F + p3) * u3) *
         0.5F;
}

}  // namespace

std::string_view EnumName(PathType type) {
  switch (type) {
    case PathType::Linear: return "Linear";
    case PathType::CatmullRom: return "CatmullRom";
  }
  return "";
}

std::span<const PathType> EnumMembers(PathType) { return kPathTypes; }

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : mPoints(std::move(points)), mType(type), mResolution(type == PathType::Linear ? 1 : std::max(resolution, 1)) {
  mPoints.erase(std::unique(mPoints.begin(), mPoints.end()), mPoints.end());
  const int segments = static_cast<int>(mPoints.size()) - 1;
  if (segments < 1) return;
  // Point i sits at sample i * mResolution. Three points at resolution 4 give 9 samples, with the
  // middle point at sample 4.
  mSamples.reserve(static_cast<std::size_t>(segments * mResolution + 1));
  Vector3 previous = mPoints.front();
  double length = 0;
  for (int s = 0; s < segments; ++s) {
    for (int j = 0; j < mResolution; ++j) {
      const double u = static_cast<double>(j) / mResolution;
      const Vector3 p = PointOnSegment(s, u);
      length += Distance(previous, p);
      previous = p;
      mSamples.push_back({s, u, length});
    }
  }
  length += Distance(previous, mPoints.back());
  mSamples.push_back({segments - 1, 1.0, length});
  mLength = length;
}

Vector3 TweenPath::PointOnSegment(int segment, double u) const {
  if (mPoints.empty()) return Vector3::Zero();
  const int last = static_cast<int>(mPoints.size()) - 1;
  // With a single point last is 0, so the inner max keeps the upper bound from dropping below the
  // lower one.
  segment = std::clamp(segment, 0, std::max(last - 1, 0));
  if (last == 0 || u <= 0) return mPoints[static_cast<std::size_t>(segment)];
  if (u >= 1) return mPoints[static_cast<std::size_t>(segment + 1)];
  const auto at = [this](int i) { return mPoints[static_cast<std::size_t>(i)]; };
  const Vector3 p1 = at(segment);
  const Vector3 p2 = at(segment + 1);
  if (mType == PathType::Linear) return p1 + (p2 - p1) * static_cast<float>(u);
  // Beyond the ends the curve continues straight, mirroring the neighbour.
  const Vector3 p0 = segment > 0 ? at(segment - 1) : p1 * 2.0F - p2;
  const Vector3 p3 = segment + 2 <= last ? at(segment + 2) : p2 * 2.0F - p1;
  return CatmullRom(p0, p1, p2, p3, static_cast<float>(u));
}

Vector3 TweenPath::PointAt(double fraction) const {
  if (mPoints.empty()) return Vector3::Zero();
  // Written as a negation so that NaN also yields the first point.
  if (!(fraction > 0) || mSamples.empty()) return mPoints.front();
  if (fraction >= 1) return mPoints.back();
  const double wanted = fraction * mLength;
  const auto next = std::upper_bound(mSamples.begin(), mSamples.end(), wanted,
                                     [](double l, const Sample& s) { return l < s.length; });
  if (next == mSamples.begin()) return mPoints.front();
  if (next == mSamples.end()) return mPoints.back();
  const Sample& a = *(next - 1);
  const Sample& b = *next;
  const double span = b.length - a.length;
  // Linear points at 0, 3 and 10 have lengths 0, 3 and 10. Fraction 0.5 wants 5, so w = (5 - 3) /
  // 7 on segment 1, which lands on 5.
  const double w = span > 0 ? (wanted - a.length) / span : 1.0;
  // The sample after a segment's last one opens the next segment: u = 1 of this one.
  const double bu = b.segment == a.segment ? b.u : 1.0;
  return PointOnSegment(a.segment, a.u + (bu - a.u) * w);
}

// The index counts points left after duplicates were dropped, not those passed in.
double TweenPath::FractionOfPoint(int index) const {
  const int last = static_cast<int>(mPoints.size()) - 1;
  if (index <= 0 || mLength <= 0) return 0;
  if (index >= last) return 1;
  return mSamples[static_cast<std::size_t>(index * mResolution)].length / mLength;
}

}  // namespace engine
