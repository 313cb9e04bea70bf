#pragma once
// A path through points for path tweens, sampled by length so that a tween
// along it travels at constant speed whatever the spacing of the points.

#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments, corners at the points
  CatmullRom,  // a smooth curve through every point
};

std::string_view EnumName(PathType type);
std::span<const PathType> EnumMembers(PathType);

class TweenPath {
 public:
  TweenPath() = default;
  // `resolution`: samples per segment used to measure a curved path (at
  // least 1); a linear path is measured exactly whatever it is. A point
  // equal to the one before it is dropped (a curve would wiggle back there).
  TweenPath(std::vector<Vector3> points, PathType type, int resolution);

  // The point at that fraction of the length, clamped to [0, 1]; exactly the
  // first point at 0 and the last at 1. A path of one point is that point;
  // an empty one is the origin.
  Vector3 PointAt(double fraction) const;
  // On the segment from point `segment` to the next, at curve parameter u in
  // [0, 1] (not constant speed); exactly the points at u = 0 and u = 1.
  Vector3 PointOnSegment(int segment, double u) const;

  // The length fraction at which the path passes point `index` of points().
  double FractionOfPoint(int index) const;
  double Length() const { return mLength; }
  PathType type() const { return mType; }
  const std::vector<Vector3>& points() const { return mPoints; }

 private:
  struct Sample {
    int segment;
    double u;
    double length;  // from the start of the path
  };
  std::vector<Vector3> mPoints;
  PathType mType = PathType::Linear;
  int mResolution = 1;
  std::vector<Sample> mSamples;
  double mLength = 0;
};

}  // namespace engine
