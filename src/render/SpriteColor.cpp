#include "render/SpriteColor.h"

#include <cmath>
#include <cstdint>

namespace pinloop::render {

engine::ui::Color SpriteColor(std::string_view sprite) {
  if (sprite.empty()) return engine::ui::Color::White();
  // FNV-1a: the same on every platform and run, unlike std::hash.
  std::uint32_t hash = 2166136261U;
  for (const char c : sprite) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619U;
  }
  // A hue from the hash at fixed saturation and value.
  const float hue = static_cast<float>(hash % 360U) / 60.0F;
  const float saturation = 0.45F;
  const float value = 0.85F;
  const float chroma = value * saturation;
  const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0F) - 1));
  const float m = value - chroma;
  float r = 0;
  float g = 0;
  float b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

}  // namespace pinloop::render
