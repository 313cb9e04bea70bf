#pragma once
// Glyph metrics and atlas places as text layout needs them, in pixels of one
// font size; an interface so layout can be tested without font files.

#include <cstdint>

namespace pinloop::render {

struct GlyphInfo {
  float advance = 0;
  // From the pen on the baseline to the bitmap's left and top edges (y up).
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  // Place in the atlas, texture fractions (v grows downwards in the atlas).
  float u0 = 0;
  float v0 = 0;
  float u1 = 0;
  float v1 = 0;
};

struct LineInfo {
  float ascender = 0;   // above the baseline
  float descender = 0;  // below it, positive
  float height = 0;     // baseline to baseline
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // A glyph of a font that has the character, or the replacement for a
  // missing one; false when there is not even that.
  virtual bool Glyph(char32_t codepoint, int pixelSize, GlyphInfo& glyph) = 0;
  virtual LineInfo Line(int pixelSize) = 0;
};

}  // namespace pinloop::render
