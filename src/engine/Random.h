#pragma once
// The one global random generator (xorshift128). Seeded once before the first
// scene, so gameplay randomness starts from the same state at every launch.

#include <cstdint>

namespace engine::Random {

void InitState(std::int32_t seed);

// [0, 1] inclusive.
float Value();
// min inclusive, max exclusive; max <= min gives min.
int Range(int min, int max);
// Both inclusive.
float Range(float min, float max);

struct Point2 {
  float x;
  float y;
};
// A uniformly random point inside the unit circle.
Point2 InsideUnitCircle();

}  // namespace engine::Random
