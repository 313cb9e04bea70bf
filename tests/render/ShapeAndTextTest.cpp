// The parts of drawing that need no GL: fill shapes and text layout.

#include <gtest/gtest.h>

#include <cmath>

#include "render/FillShape.h"
#include "render/Primitives.h"
#include "render/TextLayout.h"

namespace pinloop::render {
namespace {

using engine::Vector2;
using engine::ui::FillMethod;
using engine::ui::TextAnchor;

float Area(const std::vector<Vector2>& triangles) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i];
    const Vector2 b = triangles[i + 1];
    const Vector2 c = triangles[i + 2];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5F;
  }
  return area;
}

bool Covers(const std::vector<Vector2>& triangles, Vector2 p) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i];
    const Vector2 b = triangles[i + 1];
    const Vector2 c = triangles[i + 2];
    const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive)) return true;
  }
  return false;
}

// The renderer culls the far side of closed shapes by winding: a triangle
// wound the other way would vanish on screen, and its shape show its inside.
TEST(PrimitivesTest, EveryTriangleTurnsCounterClockwiseAboutItsOutwardNormal) {
  for (const engine::PrimitiveKind kind : EnumMembers(engine::PrimitiveKind{})) {
    const render::MeshData mesh = render::BuildPrimitive(kind, 12);
    ASSERT_EQ(mesh.indices.size() % 3, 0U);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const render::MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const render::MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const render::MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      const engine::Vector3 turn = engine::Cross(b.position - a.position, c.position - a.position);
      // Degenerate triangles at the poles turn nowhere and show nothing.
      if (turn.SqrMagnitude() < 1e-10F) continue;
      ASSERT_GT(engine::Dot(turn, a.normal + b.normal + c.normal), 0)
          << EnumName(kind) << " triangle " << i / 3;
    }
  }
}

TEST(FillShapeTest, ShownAreaIsTheFillAmountAndStartsAtTheOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 shown;   // a point inside the shown part
    Vector2 hidden;  // a point outside it
    // A radial amount is a share of the angle; it is the share of the area
    // only where the sweep ends on a diagonal or an axis.
    float area = -1;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3F, {0.1F, 0.5F}, {0.5F, 0.5F}},
      {FillMethod::Horizontal, 1, true, 0.3F, {0.9F, 0.5F}, {0.5F, 0.5F}},
      {FillMethod::Vertical, 0, true, 0.25F, {0.5F, 0.1F}, {0.5F, 0.5F}},
      {FillMethod::Vertical, 1, true, 0.25F, {0.5F, 0.9F}, {0.5F, 0.5F}},
      // From the bottom, clockwise: the left half first.
      {FillMethod::Radial360, 0, true, 0.5F, {0.2F, 0.5F}, {0.8F, 0.5F}},
      {FillMethod::Radial360, 0, false, 0.5F, {0.8F, 0.5F}, {0.2F, 0.5F}},
      {FillMethod::Radial360, 2, true, 0.25F, {0.8F, 0.9F}, {0.2F, 0.9F}},
      // Half, then 36 degrees past the top: a triangle of 0.5 x 0.5 tan 36 / 2 more.
      {FillMethod::Radial360, 0, true, 0.6F, {0.6F, 0.95F}, {0.9F, 0.1F}, 0.5F + 0.125F * std::tan(0.2F * 3.14159265F)},
      // Bottom edge, clockwise: from the left over the top.
      {FillMethod::Radial180, 0, true, 0.5F, {0.1F, 0.5F}, {0.9F, 0.5F}},
      {FillMethod::Radial90, 0, true, 0.5F, {0.2F, 0.8F}, {0.8F, 0.2F}},
      {FillMethod::Radial90, 2, false, 0.5F, {0.2F, 0.8F}, {0.8F, 0.2F}},
  };
  for (const Case& c : cases) {
    const auto triangles = FillTriangles({c.method, c.origin, c.clockwise, c.amount});
    const std::string name = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) +
                             (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
    EXPECT_NEAR(Area(triangles), c.area >= 0 ? c.area : c.amount, 1e-4F) << name;
    EXPECT_TRUE(Covers(triangles, c.shown)) << name;
    EXPECT_FALSE(Covers(triangles, c.hidden)) << name;
  }
}

TEST(FillShapeTest, EmptyAndFullFillsAndOutOfRangeAmounts) {
  for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Radial90, FillMethod::Radial180,
                                  FillMethod::Radial360}) {
    EXPECT_TRUE(FillTriangles({method, 0, true, 0}).empty());
    EXPECT_TRUE(FillTriangles({method, 0, true, std::nanf("")}).empty());
    EXPECT_NEAR(Area(FillTriangles({method, 0, true, 1})), 1, 1e-4F);
    EXPECT_NEAR(Area(FillTriangles({method, 3, false, 7})), 1, 1e-4F);
  }
}

// Every character is 10 pixels wide, a line is 20 high with 15 above the baseline.
class FixedGlyphs final : public GlyphSource {
 public:
  bool Glyph(char32_t codepoint, int, GlyphInfo& glyph) override {
    glyph = {10, 0, 15, codepoint == U' ' ? 0.0F : 10.0F, 15, 0, 0, 1, 1};
    return true;
  }
  LineInfo Line(int) override { return {15, 5, 20}; }
};

struct Laid {
  std::vector<PlacedGlyph> glyphs;
  // Left edges of the glyphs by line (baseline order, top first).
  std::vector<std::vector<float>> lines;
};

Laid Lay(std::string_view text, float width, TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = true) {
  FixedGlyphs glyphs;
  TextStyle style;
  style.fontSize = 10;
  style.pixelSize = 10;
  style.alignment = anchor;
  style.wrap = wrap;
  Laid laid;
  laid.glyphs = LayoutText(text, {0, 0, width, 100}, style, glyphs);
  float lastBottom = 1e9F;
  for (const PlacedGlyph& g : laid.glyphs) {
    if (g.quad.y < lastBottom - 1) laid.lines.emplace_back();
    lastBottom = g.quad.y;
    laid.lines.back().push_back(g.quad.x);
  }
  return laid;
}

TEST(TextLayoutTest, LinesBreakAtLineFeedsAndBeforeWordsThatDoNotFit) {
  struct Case {
    std::string_view text;
    float width;
    bool wrap;
    std::vector<std::size_t> glyphsPerLine;
  };
  const Case cases[] = {
      {"ab cd", 100, true, {4}},
      {"ab cd", 40, true, {2, 2}},
      {"ab\ncd", 100, true, {2, 2}},
      {"ab cd", 40, false, {4}},
      // A word longer than the whole width breaks inside.
      {"abcdef", 30, true, {3, 3}},
      // CJK breaks between any two characters.
      {"世界你好", 25, true, {2, 2}},
  };
  for (const Case& c : cases) {
    const Laid laid = Lay(c.text, c.width, TextAnchor::UpperLeft, c.wrap);
    std::vector<std::size_t> counts;
    for (const auto& line : laid.lines) counts.push_back(line.size());
    EXPECT_EQ(counts, c.glyphsPerLine) << c.text << " in " << c.width;
    // Every wrapped line starts at the left edge, not after a space.
    for (const auto& line : laid.lines) EXPECT_EQ(line.front(), 0) << c.text;
  }
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  struct Case {
    TextAnchor anchor;
    float left;    // of the first glyph
    float bottom;  // of the first glyph
  };
  // "ab" is 20 wide in a 100 x 100 rectangle; a line is 20 high.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 100 - 15},
      {TextAnchor::UpperRight, 80, 100 - 15},
      {TextAnchor::MiddleCenter, 40, 50 + 10 - 15},
      {TextAnchor::LowerLeft, 0, 5},
  };
  for (const Case& c : cases) {
    const Laid laid = Lay("ab", 100, c.anchor);
    ASSERT_EQ(laid.glyphs.size(), 2U);
    EXPECT_FLOAT_EQ(laid.glyphs[0].quad.x, c.left) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(laid.glyphs[0].quad.y, c.bottom) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayoutTest, RichTextColoursSpansAndHidesTagsButKeepsStrayBrackets) {
  FixedGlyphs glyphs;
  TextStyle style;
  style.color = engine::ui::Color::White();
  const auto laid = LayoutText("a<color=#FF0000>b</color><b>c</b>", {0, 0, 500, 100}, style, glyphs);
  ASSERT_EQ(laid.size(), 3U);
  EXPECT_EQ(laid[0].color, engine::ui::Color::White());
  EXPECT_EQ(laid[1].color, (engine::ui::Color{1, 0, 0, 1}));
  EXPECT_EQ(laid[2].color, engine::ui::Color::White());
  // Everything but the two spaces is drawn.
  EXPECT_EQ(LayoutText("1 < 2 <color=nope>", {0, 0, 500, 100}, style, glyphs).size(), 15U);
  style.richText = false;
  EXPECT_EQ(LayoutText("<b>c</b>", {0, 0, 500, 100}, style, glyphs).size(), 8U);
}

TEST(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
  EXPECT_EQ(DecodeUtf8("\xE4\xB8\x96"), U"\u4E16");
  EXPECT_EQ(DecodeUtf8("\xFF" "a"), U"\uFFFDa");
  EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
  // Overlong and surrogate forms are refused byte by byte.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80").front(), U'\uFFFD');
}

}  // namespace
}  // namespace pinloop::render
