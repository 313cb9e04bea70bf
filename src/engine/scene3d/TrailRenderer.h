#pragma once
// A trail stand-in: the recent world positions of its object, kept for
// `time` seconds of game time, for a renderer to draw as a ribbon that
// narrows from startWidth to endWidth and fades from startColor to
// endColor. A point is added in LateUpdate, after the frame's motion, when
// the object has moved at least minVertexDistance since the last point.

#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace engine {

class TrailRenderer : public ComponentOf<TrailRenderer> {
 public:
  float time = 0.5F;
  float startWidth = 0.2F;
  float endWidth = 0;
  ui::Color startColor = ui::Color::White();
  ui::Color endColor = ui::Color::Clear();
  float minVertexDistance = 0.1F;

  struct Point {
    Vector3 position;
    double stamp = 0;  // game time it was added
  };

  // When off no points are added; the ones there age out.
  bool emitting() const { return mEmitting; }
  void SetEmitting(bool emitting);

  // Oldest first.
  std::span<const Point> points() const { return mPoints; }
  int positionCount() const { return static_cast<int>(mPoints.size()); }
  // Zero out of range.
  Vector3 GetPosition(int index) const;
  void Clear();
  // Width at a fraction along the trail, 0 the newest end.
  float WidthAt(float fraction) const;

 protected:
  void OnDisable() override { Clear(); }
  void LateUpdate() override;

 private:
  // Runners' trails are off and empty most of the time: they take the late
  // pass only while they emit or have points to age out.
  void FollowWork();

  std::vector<Point> mPoints;
  bool mEmitting = true;
};

}  // namespace engine
