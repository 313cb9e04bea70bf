#include "engine/physics/BoxFrame.h"

#include <cmath>

namespace engine {

void BoxFrame::Make(const WorldShape& box, std::uint64_t shape) {
  mShape = shape;
  mCenter = box.center;
  mHalf = box.halfExtents;
  mAxes[0] = box.rotation * Vector3::Right();
  mAxes[1] = box.rotation * Vector3::Up();
  mAxes[2] = box.rotation * Vector3::Forward();
  for (int i = 0; i < 3; ++i) {
    mParts[0][i] = mAxes[i].x;
    mParts[1][i] = mAxes[i].y;
    mParts[2][i] = mAxes[i].z;
  }
  const auto along = [this](float Vector3::*k) {
    const float sum =
        std::abs(mAxes[0].*k) * mHalf.x + std::abs(mAxes[1].*k) * mHalf.y + std::abs(mAxes[2].*k) * mHalf.z;
    // Wider than the sum by far more than its rounding, so no corner is left out.
    return sum * (1 + 1e-5F) + 1e-30F;
  };
  mExtent = {along(&Vector3::x), along(&Vector3::y), along(&Vector3::z)};
}

}  // namespace engine
