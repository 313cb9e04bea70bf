#pragma once
// Where an object is in the world: the placement a collider is built from.

#include "engine/Math.h"

namespace engine {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();

  friend bool operator==(const Pose& a, const Pose& b) = default;
};

}  // namespace engine
