#pragma once
// A half line: where it starts and the unit direction it goes.

#include "engine/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
