/*
 * Records a trail as stamped positions: LateUpdate drops the expired points, then appends the
 * current position if the object has moved far enough.
 */
#include "engine/scene3d/TrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return mPoints[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::SetEmitting(bool emitting) {
  mEmitting = emitting;
  FollowWork();
}

void TrailRenderer::Clear() {
  mPoints.clear();
  FollowWork();
}

void TrailRenderer::FollowWork() { SetWantsLateUpdate(mEmitting || !mPoints.empty()); }

float TrailRenderer::WidthAt(float fraction) const {
  const float t = std::clamp(fraction, 0.0F, 1.0F);
  return startWidth + (endWidth - startWidth) * t;
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  std::erase_if(mPoints, [&](const Point& p) { return now - p.stamp > static_cast<double>(time); });
  if (mEmitting) {
    const Vector3 here = transform().position();
    // An empty trail takes a point whatever the distance, so an object at rest keeps one, replaced
    // when it expires.
    if (mPoints.empty() || Distance(mPoints.back().position, here) >= minVertexDistance) mPoints.push_back({here, now});
  }
  // Asked after the ageing, so with emission off the late pass ends with the last point.
  FollowWork();
}

}  // namespace engine
