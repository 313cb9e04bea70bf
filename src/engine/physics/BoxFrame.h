#pragma once
// The frame of a box that stays put: the world directions of its own axes and
// the half sides of a world box around it. A still box is met by many movers
// over the frames it stays, so its frame is made once for its shape and a
// point is taken into it by three dots.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Math.h"
#include "engine/physics/Overlap.h"

namespace engine {

class BoxFrame {
 public:
  // The frame of `box`, whose shape the caller names `shape` (never 0): under
  // the same name the frame made before is kept.
  void Take(const WorldShape& box, std::uint64_t shape) {
    if (shape != mShape) Make(box, shape);
  }

  // A point as seen from the box's centre along its axes: three dots. With
  // vector types they are three lanes of one sum of the axes' parts, each lane
  // summed in the dot's order, so the same to the bit.
  Vector3 Local(Vector3 point) const {
    const Vector3 d = point - mCenter;
#if defined(__GNUC__) || defined(__clang__)
    using Lanes = float __attribute__((vector_size(16)));
    Lanes xs;
    Lanes ys;
    Lanes zs;
    std::memcpy(&xs, mParts[0], sizeof xs);
    std::memcpy(&ys, mParts[1], sizeof ys);
    std::memcpy(&zs, mParts[2], sizeof zs);
    const Lanes local = d.x * xs + d.y * ys + d.z * zs;
    return {local[0], local[1], local[2]};
#else
    return {Dot(d, mAxes[0]), Dot(d, mAxes[1]), Dot(d, mAxes[2])};
#endif
  }
  // Half the sides of a world box around the box, a little wider than rounding could need.
  Vector3 extent() const { return mExtent; }
  // Whether a sphere lies clear outside the box, past one of its faces by
  // more than rounding could make up: then no test of the two finds them
  // overlapping. Inline: most movers the sweep pairs with a pin are let go here.
  bool Clear(Vector3 center, float radius) const {
    const Vector3 local = Local(center);
    const float along[3] = {local.x, local.y, local.z};
    const float half[3] = {mHalf.x, mHalf.y, mHalf.z};
    for (int i = 0; i < 3; ++i) {
      const float reach = half[i] + radius;
      if (std::abs(along[i]) >= reach + 1e-5F * (reach + std::abs(along[i]))) return true;
    }
    return false;
  }

 private:
  void Make(const WorldShape& box, std::uint64_t shape);

  std::uint64_t mShape = 0;
  Vector3 mCenter;
  Vector3 mHalf;
  Vector3 mAxes[3];
  float mParts[3][4] = {};  // the axes' x, y and z parts, one row each
  Vector3 mExtent;
};

}  // namespace engine
