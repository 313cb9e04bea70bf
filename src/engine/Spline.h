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

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Lanes.h"
#include "engine/Math.h"
#include "engine/Transform.h"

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

  // A place on the curve in the object's own space. It stays right while
  // shapeVersion() does, however the object moves, turns or scales in the world.
  struct LocalSample {
    bool empty = true;  // no control points: the place is the object itself
    double param = 0;   // curve parameter
    Vector3 point;
    Vector3 derivative;
  };
  // Names the curve in the object's space: changes whenever a control point
  // gets new local values, points come or go or change order, closed or the
  // samples change, or the object's scale changes.
  std::uint64_t shapeVersion() const { return Current().version; }
  LocalSample SampleLocal(double percent) const;
  // Where a local sample is in the world now; the sample must be of the current shape.
  Sample ToWorld(const LocalSample& local) const;

  // The object's world placement as followers use it, worked out once per world placement:
  // every follower on a turning spline maps its place with it each frame.
  class WorldPose {
   public:
    // The world rotation.
    Quaternion turn() const { return mTurn; }
    // True when the world placement is a turn about the world up with an even, positive scale:
    // then any look along the curve in the object's space turns into the world by turn() alone.
    bool turnsAboutUp() const { return mTurnsAboutUp; }
    // Where a local sample of the current shape is in the world: ToWorld's position, to the bit.
    Vector3 Point(const LocalSample& local) const;

   private:
    friend class Spline;
    std::uint64_t mSeen = 0;  // the world placement it is of; 0: none yet
    Quaternion mTurn;
    bool mTurnsAboutUp = false;
    // The matrix by columns (the fourth lane unused): a point is three products and three sums
    // four lanes at a time, each lane summed in the order of the matrix product.
    alignas(16) float mColumns[4][4] = {};
  };
  // Kept with the curve: any new world placement sends Current() to Refresh, which makes it again.
  const WorldPose& Pose() const {
    Current();
    return mPose;
  }
  // Pose() and shapeVersion() from one look at the object's placement.
  const WorldPose& Pose(std::uint64_t& shape) const {
    shape = Current().version;
    return mPose;
  }
  // Its position alone, the same as ToWorld gives.
  Vector3 ToWorldPoint(const LocalSample& local) const { return Pose().Point(local); }

  Sample Evaluate(double percent) const { return ToWorld(SampleLocal(percent)); }
  Vector3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
  Vector3 EvaluateDirection(double percent) const { return Evaluate(percent).direction; }
  // The fraction of the place on the path nearest to a world point.
  double Project(Vector3 worldPoint) const;

  // Wraps (closed) or clamps (open) into 0..1; values already inside stay exactly as they are.
  double ClampPercent(double percent) const;

 private:
  struct Table {
    std::uint64_t version = 0;              // unique per build; 0: none yet
    std::uint64_t children = 0;             // the object's childrenVersion at the build
    std::uint64_t worldSeen = 0;            // world placement the scale was last checked at
    std::vector<Vector3> points;            // control points in the object's space
    Vector3 scale;                          // object's lossy scale the lengths were taken at
    bool closed = false;
    int samples = 0;
    std::vector<Vector3> sampled;   // curve samples, scaled by `scale`: distances are world distances
    std::vector<double> distances;  // arc length at each sample
  };
  // The length table for the points as they are now, rebuilt only when they changed.
  // Inline: every follower asks every frame, and the points seldom change.
  const Table& Current() const {
    const Transform& tr = gameObject()->transform();
    const Table& t = mTable;
    if (t.children == tr.childrenVersion() && t.worldSeen == tr.worldVersion() && t.samples == mSamplesPerSegment &&
        t.closed == mClosed) {
      return t;
    }
    return Refresh();
  }
  const Table& Refresh() const;
  void RefreshPose(const Transform& tr) const;
  static int SegmentCount(const Table& table);
  // Position (and derivative, when asked for) in the object's space at a curve parameter 0..segments.
  static Vector3 CurveAt(const Table& table, double t, Vector3* derivative = nullptr);
  static double ParameterAt(const Table& table, double percent);

  bool mClosed = true;
  int mSamplesPerSegment = 64;
  mutable Table mTable;
  mutable WorldPose mPose;
};

inline Vector3 Spline::WorldPose::Point(const LocalSample& local) const {
  const auto& c = mColumns;
  if (local.empty) return {c[3][0], c[3][1], c[3][2]};  // the object's position
  const Vector3 p = local.point;
#ifdef ENGINE_HAS_LANES
  const lanes::Row r = lanes::LoadRow(c[0]) * p.x + lanes::LoadRow(c[1]) * p.y + lanes::LoadRow(c[2]) * p.z +
                       lanes::LoadRow(c[3]);
  return {r[0], r[1], r[2]};
#else
  return {c[0][0] * p.x + c[1][0] * p.y + c[2][0] * p.z + c[3][0], c[0][1] * p.x + c[1][1] * p.y + c[2][1] * p.z + c[3][1],
          c[0][2] * p.x + c[1][2] * p.y + c[2][2] * p.z + c[3][2]};
#endif
}

}  // namespace engine
