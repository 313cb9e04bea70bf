/*
 * Supplies the pixels for a named sprite, from a PNG under the asset root or else from a few icons
 * painted in code. Each icon is a stack of shapes given as signed distance functions; Canvas turns
 * the distances into soft-edged coverage, blends the layers in the order they are filled and
 * converts the result to bytes. Nothing is cached here, so each request reads or paints the
 * picture again.
 */
#include "render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Resources.h"

namespace pinloop::render {

namespace {

// Side of the square canvas in pixels. The icons' coordinates are written for 64 and do not scale
// with it.
constexpr int kSize = 64;

struct Rgba {
  float r, g, b, a;
};

// Signed distance of a pixel centre (units: pixels, origin top-left) to
// the shape; negative inside.
using Shape = std::function<float(float x, float y)>;

float Circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

// The half extents are shrunk by the corner radius and the distance is reduced by it again at the
// end, which rounds the corners without moving the sides. For the badge (2, 12, 62, 52, corner 10)
// hx is 20; at (62, 32) dx is 10 and dy is -10, so the result is 10 + 0 - 10 = 0, on the edge. The
// min term gives the negative distance inside.
float Box(float x, float y, float left, float top, float right, float bottom, float corner = 0) {
  const float hx = (right - left) * 0.5F - corner;
  const float hy = (bottom - top) * 0.5F - corner;
  const float dx = std::fabs(x - (left + right) * 0.5F) - hx;
  const float dy = std::fabs(y - (top + bottom) * 0.5F) - hy;
  const float outside = std::hypot(std::max(dx, 0.0F), std::max(dy, 0.0F));
  return outside + std::min(std::max(dx, dy), 0.0F) - corner;
}

// Layers painted in order, each with a one-pixel soft edge.
class Canvas {
 public:
  Canvas() : mPixels(static_cast<std::size_t>(kSize * kSize), Rgba{0, 0, 0, 0}) {}

  void Fill(const Shape& shape, Rgba color) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float d = shape(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
        // A distance of -0.5 or less covers the pixel fully, 0 covers half of it and 0.5 or more
        // leaves it untouched.
        const float cover = std::clamp(0.5F - d, 0.0F, 1.0F) * color.a;
        if (cover <= 0) continue;
        Rgba& p = mPixels[static_cast<std::size_t>(y * kSize + x)];
        // Straight-alpha "over".
        const float a = cover + p.a * (1 - cover);
        // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha. White
        // at cover 0.5 over opaque black gives alpha 1 and 0.5 in each channel.
        const auto mix = [&](float src, float dst) { return a > 0 ? (src * cover + dst * p.a * (1 - cover)) / a : 0; };
        p = {mix(color.r, p.r), mix(color.g, p.g), mix(color.b, p.b), a};
      }
    }
  }

  RgbaImage Image() const {
    RgbaImage image;
    image.width = kSize;
    image.height = kSize;
    image.pixels.reserve(mPixels.size() * 4);
    for (const Rgba& p : mPixels) {
      // Rounding, not truncating, brings back the byte values given to Bytes after their trip
      // through float.
      for (const float c : {p.r, p.g, p.b, p.a}) image.pixels.push_back(static_cast<std::uint8_t>(std::lround(c * 255)));
    }
    return image;
  }

 private:
  std::vector<Rgba> mPixels;
};

Rgba Bytes(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

RgbaImage Coin() {
  Canvas c;
  c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 30); }, Bytes(184, 122, 10));
  c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 26); }, Bytes(255, 200, 40));
  // The absolute value of a circle's distance, less a half width, makes a ring: here from radius
  // 17.5 to 20.5.
  c.Fill([](float x, float y) { return std::fabs(Circle(x, y, 32, 32, 19)) - 1.5F; }, Bytes(214, 150, 20));
  // A shine towards the top left.
  c.Fill([](float x, float y) { return Circle(x, y, 24, 22, 6); }, Bytes(255, 245, 200, 200));
  return c.Image();
}

RgbaImage Diamond() {
  Canvas c;
  // Crown (a trapezoid) over a pavilion (a triangle), as half-plane intersections.
  const auto crown = [](float x, float y) {
    const float top = 16 - y;
    const float bottom = y - 28;
    // The sides lean outwards going up: the left edge is at x = 14 for y = 28 and at x = 8 for y =
    // 16, and the right edge mirrors it from 50 to 56. Taking the max of the four values keeps
    // only points inside all of them.
    const float left = (14 - x) - (28 - y) * 0.5F;
    const float right = (x - 50) - (28 - y) * 0.5F;
    return std::max({top, bottom, left, right});
  };
  // The pavilion: from the crown's lower corners (14, 28) and (50, 28) down to the tip (32, 56).
  const auto pavilion = [](float x, float y) {
    // Length of a slanted side, (18, 28). Dividing by it turns the cross products below into pixel
    // distances, so these edges are as soft as the others.
    const float length = std::hypot(28.0F, 18.0F);
    const float top = 28 - y;
    const float left = ((x - 14) * -28 + (y - 28) * 18) / length;
    const float right = ((x - 50) * 28 + (y - 28) * 18) / length;
    return std::max({top, left, right});
  };
  c.Fill(crown, Bytes(120, 220, 255));
  c.Fill(pavilion, Bytes(40, 150, 230));
  c.Fill([](float x, float y) { return Box(x, y, 24, 18, 40, 26); }, Bytes(210, 245, 255, 220));
  return c.Image();
}

// The letters "AD" on a rounded badge.
RgbaImage AdBadge() {
  Canvas c;
  c.Fill([](float x, float y) { return Box(x, y, 2, 12, 62, 52, 10); }, Bytes(255, 140, 0));
  const Rgba ink = Bytes(255, 255, 255);
  // A: two legs and a bar.
  const auto leg = [](float x, float y, float x0, float x1) {
    // Distance to the segment from (x0, 44) to (x1, 20), minus a half width.
    const float ax = x1 - x0;
    const float ay = 20 - 44;
    // Position of the nearest point along the leg, 0 at the foot and 1 at the top; the clamp gives
    // the stroke round ends.
    const float t = std::clamp(((x - x0) * ax + (y - 44) * ay) / (ax * ax + ay * ay), 0.0F, 1.0F);
    return std::hypot(x - (x0 + ax * t), y - (44 + ay * t)) - 2.6F;
  };
  c.Fill([&](float x, float y) { return leg(x, y, 9, 19); }, ink);
  c.Fill([&](float x, float y) { return leg(x, y, 29, 19); }, ink);
  c.Fill([](float x, float y) { return Box(x, y, 13, 33, 25, 37); }, ink);
  // D: a stem and a bowl.
  c.Fill([](float x, float y) { return Box(x, y, 35, 20, 40, 44); }, ink);
  c.Fill([](float x, float y) {
    // Stretching x by 1.1 narrows the bowl to about 9.1 pixels sideways against 10 vertically. The
    // max below cuts it off left of x = 38, inside the stem, so the two join without a gap.
    const float ring = std::fabs(std::hypot((x - 42) * 1.1F, y - 32) - 10) - 2.6F;
    return std::max(ring, 38 - x);
  }, ink);
  return c.Image();
}

RgbaImage Lock() {
  Canvas c;
  const Rgba metal = Bytes(90, 90, 100);
  // The shackle: the top half of a ring.
  c.Fill([](float x, float y) { return std::max(std::fabs(Circle(x, y, 32, 26, 13)) - 3.5F, y - 28); }, metal);
  // Straight ends for the shackle, as wide as its ring (radii 9.5 to 16.5 around x = 32). They
  // overlap the ring above and run under the body, which is painted next, so no soft seam shows.
  c.Fill([](float x, float y) { return std::min(Box(x, y, 15.5F, 26, 22.5F, 34), Box(x, y, 41.5F, 26, 48.5F, 34)); }, metal);
  c.Fill([](float x, float y) { return Box(x, y, 10, 30, 54, 60, 5); }, Bytes(240, 180, 40));
  // The min of two distances is their union: a round hole with a slot below it.
  c.Fill([](float x, float y) { return std::min(Circle(x, y, 32, 41, 4.5F), Box(x, y, 30, 41, 34, 52)); },
         Bytes(80, 50, 10));
  return c.Image();
}

// Only plain names become file names: no folders, no way out of Sprites/.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

std::optional<RgbaImage> DrawnSpritePicture(std::string_view name) {
  if (name == "icon_coin" || name == "fly_coin") return Coin();
  if (name == "icon_diamond") return Diamond();
  if (name == "icon_ad") return AdBadge();
  if (name == "icon_lock") return Lock();
  return std::nullopt;
}

std::optional<RgbaImage> SpritePicture(std::string_view name) {
  if (IsPlainName(name)) {
    const std::filesystem::path file =
        std::filesystem::path(engine::Resources::AssetRoot()) / "Sprites" / (std::string(name) + ".png");
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      RgbaImage image;
      std::string error;
      // An unreadable or empty PNG falls through to the drawn picture.
      if (ReadPng(file, image, error) && image.width > 0 && image.height > 0) return image;
    }
  }
  return DrawnSpritePicture(name);
}

}  // namespace pinloop::render
