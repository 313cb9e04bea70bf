#pragma once
// A path through the children of its object: each child is a control point,
// in sibling order. The curve is a uniform Catmull-Rom spline through every
// point, closed (the last point leads back to the first) or open. It is
// evaluated in the world from the points' current placement, so turning,
// moving or scaling the object or the points moves the path with them.
//
// Places on the path are fractions 0..1 of its length (constant speed: equal
// steps of fraction are equal distances). On a closed path fractions outside
// 0..1 wrap round; on an open one they are clamped to the ends.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Spline : public ComponentOf<Spline> {
 public:
  struct Sample {
    Vector3 position;
    Vector3 direction;  // unit tangent, in the direction of growing fractions
  };

  bool closed() const { return mClosed; }
  void SetClosed(bool closed) { mClosed = closed; }
  // Length samples per segment between two points; more is finer.
  int samplesPerSegment() const { return mSamplesPerSegment; }
  void SetSamplesPerSegment(int samples);

  // Control points: the children not being destroyed, active or not.
  int pointCount() const;
  // World position of a control point; the object's position when out of range.
  Vector3 GetPoint(int index) const;

  // In world units, from the sampled curve.
  float length() const;

  Sample Evaluate(double percent) const;
  Vector3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
  Vector3 EvaluateDirection(double percent) const { return Evaluate(percent).direction; }
  // The fraction of the place on the path nearest to a world point.
  double Project(Vector3 worldPoint) const;

  // Wraps (closed) or clamps (open) into 0..1; values already inside stay exactly as they are.
  double ClampPercent(double percent) const;

 private:
  struct Table {
    std::vector<Vector3> points;  // control points in the object's space
    Vector3 scale;                // object's lossy scale the lengths were taken at
    bool closed = false;
    int samples = 0;
    std::vector<Vector3> sampled;   // curve samples, scaled by `scale`: distances are world distances
    std::vector<double> distances;  // arc length at each sample
  };
  // The length table for the points as they are now, rebuilt only when they changed.
  const Table& Current() const;
  // Whether the control points are still exactly these.
  bool SamePoints(const std::vector<Vector3>& points) const;
  static int SegmentCount(const Table& table);
  // Position (or derivative) in the object's space at a curve parameter 0..segments.
  static Vector3 CurveAt(const Table& table, double t, bool derivative);
  static double ParameterAt(const Table& table, double percent);

  bool mClosed = true;
  int mSamplesPerSegment = 64;
  mutable Table mTable;
};

}  // namespace engine
