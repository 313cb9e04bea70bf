#pragma once
// Lays a label's text out in its rectangle: lines broken at line feeds and,
// with wrapping, before a word that would run past the width (between any
// two CJK characters too, and inside a word longer than a whole line);
// aligned horizontally and vertically; lines lineSpacing line heights
// apart. With rich text, <color=...>...</color> colours its span and the
// other markup tags (<b>, <i>, <size=...>) are left out of the drawn text.
//
// Units are the label's own (as its rectangle); glyphs come at pixelSize
// pixels and are scaled to fontSize units.

#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "render/GlyphSource.h"

namespace pinloop::render {

struct TextStyle {
  float fontSize = 14;
  int pixelSize = 14;
  engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  bool richText = true;
  engine::ui::Color color = engine::ui::Color::White();
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct PlacedGlyph {
  engine::ui::Rect quad;  // in the label's units, y up
  float u0 = 0;
  float v0 = 0;
  float u1 = 0;
  float v1 = 0;
  engine::ui::Color color;
};

std::vector<PlacedGlyph> LayoutText(std::string_view text, const engine::ui::Rect& rect, const TextStyle& style,
                                    GlyphSource& glyphs);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// "#RRGGBB", "#RRGGBBAA" or a common colour name; false otherwise.
bool ParseTagColor(std::string_view value, engine::ui::Color& color);

}  // namespace pinloop::render
