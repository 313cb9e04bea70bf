#pragma once
// Four floats at a time where the compiler has vector types. Every lane is
// rounded as the scalar expression it stands for (the same products and sums
// in the same order), so a result keeps the bits of the scalar form.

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

}  // namespace engine::lanes
