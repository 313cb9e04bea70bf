#include "engine/Random.h"

#include <cmath>

#include "engine/StaticReset.h"

namespace engine::Random {
namespace {

struct State {
  std::uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};

State& S() { return ResettableStatic<State>(); }

std::uint32_t Next() {
  State& s = S();
  const std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

}  // namespace

void InitState(std::int32_t seed) {
  State& s = S();
  // Spread the seed over the four words with the Mersenne Twister's initialiser.
  s.x = static_cast<std::uint32_t>(seed);
  s.y = s.x * 1812433253U + 1;
  s.z = s.y * 1812433253U + 1;
  s.w = s.z * 1812433253U + 1;
}

float Value() { return static_cast<float>(Next() & 0x7FFFFFU) / static_cast<float>(0x7FFFFFU); }

int Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Range(float min, float max) {
  const float t = Value();
  return min + (max - min) * t;
}

Point2 InsideUnitCircle() {
  // Polar form with a square-root radius is uniform over the disc.
  const float angle = Value() * 6.28318530718F;
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine::Random
