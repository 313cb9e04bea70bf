#pragma once
// Four floats at a time where the compiler has vector types. Every lane is
// rounded as the scalar expression it stands for (the same products and sums
// in the same order), so a result keeps the bits of the scalar form.

#include <cstdint>
#include <cstring>

#include "engine/Math.h"

#if defined(__GNUC__) || defined(__clang__)
#define ENGINE_HAS_LANES 1
#endif
#if defined(ENGINE_HAS_LANES) && defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine::lanes {

#ifdef ENGINE_HAS_LANES
using Row = float __attribute__((vector_size(16)));
// A lane comparison: all ones where it holds.
using Mask = int __attribute__((vector_size(16)));

// Bit i set where lane i of the comparison holds.
inline unsigned LaneBits(Mask m) {
#ifdef __SSE__
  __m128 bits;
  std::memcpy(&bits, &m, sizeof bits);
  return static_cast<unsigned>(_mm_movemask_ps(bits));
#else
  return static_cast<unsigned>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
}

inline Row LoadRow(const float* p) {
  Row r;
  std::memcpy(&r, p, sizeof r);
  return r;
}
inline Row ToRow(Quaternion q) {
  static_assert(sizeof(Quaternion) == sizeof(Row));
  Row r;
  std::memcpy(&r, &q, sizeof r);
  return r;
}
inline Quaternion ToQuaternion(Row r) {
  Quaternion q;
  std::memcpy(static_cast<void*>(&q), &r, sizeof q);
  return q;
}

// a * b, to the bit: each lane sums its four products in the order the
// scalar product does, a negated term standing for a subtraction (x - y is
// x + -y exactly).
inline Quaternion Product(Quaternion a, Quaternion b) {
  const Row va = ToRow(a);
  const Row vb = ToRow(b);
  const Row wPlus{1, 1, 1, -1};  // the w lane subtracts where x, y, z add
  const Row t1 = __builtin_shufflevector(va, va, 3, 3, 3, 3) * vb;
  const Row t2 = __builtin_shufflevector(va, va, 0, 1, 2, 0) * __builtin_shufflevector(vb, vb, 3, 3, 3, 0);
  const Row t3 = __builtin_shufflevector(va, va, 1, 2, 0, 1) * __builtin_shufflevector(vb, vb, 2, 0, 1, 1);
  const Row t4 = __builtin_shufflevector(va, va, 2, 0, 1, 2) * __builtin_shufflevector(vb, vb, 1, 2, 0, 2);
  return ToQuaternion(t1 + t2 * wPlus + t3 * wPlus - t4);
}
#else
inline Quaternion Product(Quaternion a, Quaternion b) { return a * b; }
#endif

// SignLikeLookRotation's choice made with branches: the form without vector
// types, and what the lane form is held to.
inline Quaternion PlainSignLikeLookRotation(Quaternion q) {
  const float xx = q.x * q.x;
  const float yy = q.y * q.y;
  const float zz = q.z * q.z;
  float key = yy > zz ? q.y : q.z;
  key = xx > yy && xx > zz ? q.x : key;
  key = xx + yy + zz < 0.75F ? q.w : key;
  const float sign = key < 0 ? -1.0F : 1.0F;
  return {q.x * sign, q.y * sign, q.z * sign, q.w * sign};
}

// The sign a fresh LookRotation gives the same rotation: positive in the component its branch
// solves for (w while the trace of the rotation matrix is positive, xx + yy + zz < 0.75, else the
// largest of x, y, z). Chosen from the bits of the comparisons, without branches: a look turning
// all round would send them the other way often.
inline Quaternion SignLikeLookRotation(Quaternion q) {
#ifdef ENGINE_HAS_LANES
  const Row v = ToRow(q);
  const Row squares = v * v;
  const float sum = squares[0] + squares[1] + squares[2];
  // Bit 0: yy > zz, bit 1: xx > yy, bit 2: xx > zz, bit 3: xx + yy + zz < 0.75.
  const Row larger{squares[1], squares[0], squares[0], 0.75F};
  const Row smaller{squares[2], squares[1], squares[2], sum};
  static constexpr unsigned char kSolvedFor[16] = {2, 1, 2, 1, 2, 1, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3};
  const unsigned solved = kSolvedFor[LaneBits(larger > smaller)];
  const unsigned negative = (LaneBits(v < Row{}) >> solved) & 1U;
  const std::uint32_t signBits = 0x3F800000U | (negative << 31);  // 1 or -1
  float sign;
  std::memcpy(&sign, &signBits, sizeof sign);
  return ToQuaternion(v * sign);
#else
  return PlainSignLikeLookRotation(q);
#endif
}

}  // namespace engine::lanes
