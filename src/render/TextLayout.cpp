/*
 * Turns a UTF-8 string into positioned, coloured glyph quads inside a rectangle whose y axis
 * points up. LayoutText decodes the text, strips the markup while giving each character its
 * colour, breaks the characters into lines using the glyph source's advances, then places the
 * lines by the anchor. Measuring and placing use the same pixel size and scale, so line widths
 * agree with where the glyphs land. Text that does not fit is not clipped.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>


namespace pinloop::render {

namespace {

using engine::ui::Color;
using engine::ui::TextAnchor;

// The colour is settled per character, so line breaking can ignore the markup.
struct Character {
  char32_t codepoint;
  Color color;
};

// Characters in these ranges form a unit of their own in LayoutText, so a line may break on either
// side of them.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits markup from the drawn characters. An unknown or unclosed tag stays
// text, so a stray "<" in a message still shows.
std::vector<Character> Characters(std::u32string_view text, bool richText, Color base) {
  std::vector<Character> out;
  std::vector<Color> colors{base};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (richText && text[i] == U'<') {
      // When the tag turns out unknown, only the "<" is emitted and scanning goes on at the next
      // character. In "<<b>" the first "<" therefore shows and "<b>" is still taken as a tag.
      const std::size_t close = text.find(U'>', i);
      if (close != std::u32string_view::npos) {
        std::string tag;
        bool ascii = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (text[k] > 0x7F) ascii = false;
          tag.push_back(static_cast<char>(text[k]));
        }
        const std::string lower = Lower(tag);
        bool known = false;
        if (ascii && lower.starts_with("color=")) {
          std::string value = tag.substr(6);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
          Color c;
          if (ParseTagColor(value, c)) {
            // The text's own alpha fades tagged parts too: 0.5 in the tag under a base of 0.5
            // gives 0.25.
            c.a *= base.a;
            colors.push_back(c);
            known = true;
          }
        } else if (ascii && lower == "/color") {
          // The base colour stays at the bottom of the stack, so a surplus closing tag is
          // swallowed and back() remains valid.
          if (colors.size() > 1) colors.pop_back();
          known = true;
        } else if (ascii && (lower == "b" || lower == "/b" || lower == "i" || lower == "/i" || lower == "/size" ||
                             lower.starts_with("size="))) {
          // Bold, italic and size tags are removed but change nothing in the layout.
          known = true;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    out.push_back({text[i], colors.back()});
  }
  return out;
}

struct Line {
  std::vector<Character> characters;
  float width = 0;
};

}  // namespace

// Each malformed byte becomes one U+FFFD and decoding resumes at the very next byte, so a bad
// sequence cannot swallow good text after it. The bytes E2 82 AC give 0x20AC, while E2 82 at the
// end of the text gives two replacement characters.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) { length = 1; value = lead; }
    else if ((lead & 0xE0) == 0xC0) { length = 2; value = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; value = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; value = lead & 0x07; }
    // A stray continuation byte has length 0 and fails here; so does a sequence running past the
    // end, before its missing bytes would be read.
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      else value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are malformed too.
    static constexpr std::array<char32_t, 5> kMinimum{0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, and is refused.
    if (ok && (value < kMinimum[static_cast<std::size_t>(length)] || value > 0x10FFFF ||
               (value >= 0xD800 && value <= 0xDFFF))) {
      ok = false;
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(value);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// Accepts "#" with six or eight hex digits, or a name in either case. The output is written only
// on success; without alpha digits it is opaque, so "#FF8000" gives 255, 128, 0, 255.
bool ParseTagColor(std::string_view value, Color& color) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
      const int hi = HexDigit(hex[2 * k]);
      const int lo = HexDigit(hex[2 * k + 1]);
      if (hi < 0 || lo < 0) return false;
      bytes[k] = hi * 16 + lo;
    }
    color = Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  static const std::pair<std::string_view, Color> kNames[] = {
      {"white", Color::White()},       {"black", Color::Black()},          {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5F, 0, 1}},      {"lime", {0, 1, 0, 1}},             {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92F, 0.016F, 1}}, {"orange", {1, 0.65F, 0, 1}},     {"grey", {0.5F, 0.5F, 0.5F, 1}},
      {"gray", {0.5F, 0.5F, 0.5F, 1}}, {"cyan", {0, 1, 1, 1}},             {"magenta", {1, 0, 1, 1}},
  };
  const std::string lower = Lower(value);
  for (const auto& [name, c] : kNames) {
    if (lower == name) {
      color = c;
      return true;
    }
  }
  return false;
}

std::vector<PlacedGlyph> LayoutText(std::string_view text, const engine::ui::Rect& rect, const TextStyle& style,
                                    GlyphSource& glyphs) {
  std::vector<PlacedGlyph> placed;
  const int pixelSize = std::max(style.pixelSize, 1);
  const float scale = style.fontSize / static_cast<float>(pixelSize);
  // Written as a negation so that a NaN font size also ends here.
  if (!(scale > 0)) return placed;
  const std::vector<Character> characters = Characters(DecodeUtf8(text), style.richText, style.color);

  // A character without a glyph takes no width, matching the placing loop, which skips it.
  auto advance = [&](char32_t c) {
    GlyphInfo g;
    return glyphs.Glyph(c, pixelSize, g) ? g.advance * scale : 0.0F;
  };

  // Break into lines.
  std::vector<Line> lines(1);
  // Zero means no limit, so a rectangle without width also leaves lines unbroken.
  const float limit = style.wrap ? rect.width : 0;
  for (std::size_t i = 0; i < characters.size();) {
    const char32_t c = characters[i].codepoint;
    if (c == U'\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    if (c == U'\r') {
      ++i;
      continue;
    }
    // The next unit that stays together: a word, a run of spaces, or one CJK character.
    std::size_t end = i + 1;
    if (c != U' ' && !IsCjk(c)) {
      while (end < characters.size()) {
        const char32_t n = characters[end].codepoint;
        if (n == U' ' || n == U'\n' || n == U'\r' || IsCjk(n)) break;
        ++end;
      }
    }
    float width = 0;
    for (std::size_t k = i; k < end; ++k) width += advance(characters[k].codepoint);
    Line* line = &lines.back();
    // Spaces never start a new line; they hang past the limit and are trimmed if a word then
    // breaks. With a limit of 100, a word of 40 after a width of 70 moves down. Spaces before an
    // explicit newline are not trimmed and still count in the width used for alignment.
    if (limit > 0 && c != U' ' && line->width > 0 && line->width + width > limit) {
      // Spaces at the end of a broken line take no room.
      while (!line->characters.empty() && line->characters.back().codepoint == U' ') {
        line->width -= advance(U' ');
        line->characters.pop_back();
      }
      lines.emplace_back();
      // Growing the vector may move its lines, so the pointer has to be taken again.
      line = &lines.back();
    }
    for (std::size_t k = i; k < end; ++k) {
      const float w = advance(characters[k].codepoint);
      // A word longer than a whole line breaks where it must.
      if (limit > 0 && line->width > 0 && line->width + w > limit && characters[k].codepoint != U' ') {
        lines.emplace_back();
        line = &lines.back();
      }
      line->characters.push_back(characters[k]);
      line->width += w;
    }
    i = end;
  }

  const LineInfo metrics = glyphs.Line(pixelSize);
  const float lineHeight = metrics.height * scale * style.lineSpacing;
  const float ascender = metrics.ascender * scale;
  const float descender = metrics.descender * scale;
  // The spacing applies between baselines only. Two lines with a line height of 12, ascender 8 and
  // descender 2 make 12 + 8 + 2 = 22.
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + ascender + descender;

  // This relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row
  // 1, the middle right.
  const int anchor = static_cast<int>(style.alignment);
  const int column = anchor % 3;  // left, centre, right
  const int row = anchor / 3;     // upper, middle, lower
  float top = rect.y + rect.height;
  // With y 0, height 40 and a block of 22 the top is 31 and the bottom 9, leaving 9 on both sides.
  if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5F;
  else if (row == 2) top = rect.y + blockHeight;

  float baseline = top - ascender;
  for (const Line& line : lines) {
    float pen = rect.x;
    if (column == 1) pen = rect.x + (rect.width - line.width) * 0.5F;
    else if (column == 2) pen = rect.x + rect.width - line.width;
    for (const Character& character : line.characters) {
      GlyphInfo g;
      if (!glyphs.Glyph(character.codepoint, pixelSize, g)) continue;
      if (g.width > 0 && g.height > 0) {
        PlacedGlyph p;
        // The quad starts at its lower left corner. A glyph with top 10 and height 12 reaches 2
        // units, before scaling, below the baseline.
        p.quad = {pen + g.left * scale, baseline + (g.top - g.height) * scale, g.width * scale, g.height * scale};
        p.u0 = g.u0;
        p.v0 = g.v0;
        p.u1 = g.u1;
        p.v1 = g.v1;
        p.color = character.color;
        placed.push_back(p);
      }
      // Glyphs without a bitmap, such as spaces, make no quad but still move the pen.
      pen += g.advance * scale;
    }
    baseline -= lineHeight;
  }
  return placed;
}

}  // namespace pinloop::render
