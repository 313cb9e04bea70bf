/*
 * A plain colour value with channel-wise arithmetic for tinting and fading. Nothing here clamps
 * the channels, so products and scaling can leave 0..1.
 */
#pragma once
// Linear RGBA colour, each channel 0..1.

#include <algorithm>

namespace engine::ui {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0..255 channels.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F, static_cast<float>(b) / 255.0F,
            static_cast<float>(a) / 255.0F};
  }

  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Alpha is scaled as well: White times 0.5 is a half-transparent grey.
  friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  // Compares the floats exactly, so a computed colour may differ from a constant that looks the
  // same.
  friend constexpr bool operator==(Color x, Color y) = default;
};

inline Color Lerp(Color from, Color to, float t) {
  // Beyond either end the result stays at that end's colour instead of overshooting.
  t = std::clamp(t, 0.0F, 1.0F);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine::ui
