/*
 * Turns a layer's widgets into triangles in screen pixels and sends them to OpenGL in one upload
 * per Paint. Init must succeed first; until the program is valid, Paint returns at once. AddImage
 * and AddText work out the corners, Begin opens a run or continues the last one, and Vertex2 adds
 * to the batch and to that run's count. Runs keep the order of the draws, so later widgets cover
 * earlier ones. EndFrame belongs after the last Paint of a frame: between two layers it would drop
 * the layouts of the layer still to come.
 */
#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "render/FillShape.h"
#include "render/Gl.h"
#include "render/SpriteColor.h"
#include "render/UiCollector.h"

namespace pinloop::render {

namespace {

using engine::Vector2;
using engine::ui::Color;

// Pixels from the bottom-left become clip coordinates: on a screen 1080 wide, x = 270 gives 270 /
// 1080 * 2 - 1 = -0.5.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Single-channel textures (white for plain shapes, the glyph atlas for
// text) are coverage; sprite pictures are tinted colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uCoverage;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = mix(vColor * t, vec4(vColor.rgb, vColor.a * t.r), uCoverage);
}
)";

unsigned MakeTexture(int width, int height, const std::uint8_t* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of one-byte pixels are packed without padding; the default alignment of 4 would misread
  // widths that are not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // The default minifying filter needs mipmaps, and without them the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// How many screen pixels one unit of the element spans.
float PixelsPerUnit(const engine::ui::Affine2& toScreen) { return std::sqrt(std::fabs(toScreen.Determinant())); }

}  // namespace

// The context must still be current here. The zero checks skip whatever Init did not get to
// create.
UiPainter::~UiPainter() {
  if (mWhite != 0) glDeleteTextures(1, &mWhite);
  if (mGlyphs != 0) glDeleteTextures(1, &mGlyphs);
  if (mVertexBuffer != 0) glDeleteBuffers(1, &mVertexBuffer);
  if (mVertexArray != 0) glDeleteVertexArrays(1, &mVertexArray);
}

bool UiPainter::Init() {
  for (const auto& font : FindInterfaceFonts()) mFonts.AddFont(font);
  if (!mProgram.Build("interface", kVertexShader, kFragmentShader)) return false;
  mScreen = mProgram.Uniform("uScreen");
  mCoverage = mProgram.Uniform("uCoverage");
  // A uniform is set on the program in use, so this comes before the sampler is tied to unit 0,
  // the unit Paint activates.
  mProgram.Use();
  glUniform1i(mProgram.Uniform("uTexture"), 0);

  const std::uint8_t white = 255;
  mWhite = MakeTexture(1, 1, &white);
  mGlyphs = MakeTexture(FontAtlas::kSize, FontAtlas::kSize, mFonts.pixels().data());
  // The texture was just created from these pixels, so Paint need not send them again until a
  // glyph is added.
  mFonts.MarkUploaded();

  glGenVertexArrays(1, &mVertexArray);
  glGenBuffers(1, &mVertexBuffer);
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  glEnableVertexAttribArray(0);
  // The vertex array records this layout along with the buffer bound at the time, so the buffer
  // has to be bound first. A vertex takes 32 bytes: position at 0, texture coordinates at 8,
  // colour at 16.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  return true;
}

void UiPainter::Paint(int width, int height, std::span<const UiDraw> draws) {
  if (!mProgram.Valid() || width <= 0 || height <= 0 || draws.empty()) return;
  // All vertices are built before anything is drawn, since laying out text can change the atlas
  // that the draws sample.
  mBatch.clear();
  mRuns.clear();
  for (const UiDraw& draw : draws) {
    if (draw.text != nullptr) AddText(draw);
    else if (draw.mesh == nullptr) AddImage(draw);
  }
  if (mBatch.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  mProgram.Use();
  glUniform2f(mScreen, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  // The layouts above may have added glyphs.
  if (mFonts.dirty()) {
    glBindTexture(GL_TEXTURE_2D, mGlyphs);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                    mFonts.pixels().data());
    mFonts.MarkUploaded();
  }
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  // Replaces the whole store each time, so the driver need not wait for earlier draws that still
  // read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mBatch.size() * sizeof(Vertex)), mBatch.data(), GL_STREAM_DRAW);
  unsigned boundTexture = 0;
  // No run matches -1, so the first one sets blending, scissor and coverage whatever state was
  // left before.
  int blend = -1;
  int clipped = -1;
  float coverage = -1;
  for (const Run& run : mRuns) {
    if (run.count == 0) continue;
    if (run.texture != boundTexture) glBindTexture(GL_TEXTURE_2D, run.texture);
    boundTexture = run.texture;
    // The comma keeps both the call and the remembered value under the condition.
    if (const float c = run.coverage ? 1.0F : 0.0F; c != coverage) glUniform1f(mCoverage, c), coverage = c;
    if (static_cast<int>(run.blend) != blend) {
      if (run.blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      blend = run.blend ? 1 : 0;
    }
    if (static_cast<int>(run.clipped) != clipped) {
      if (run.clipped) glEnable(GL_SCISSOR_TEST);
      else glDisable(GL_SCISSOR_TEST);
      clipped = run.clipped ? 1 : 0;
    }
    if (run.clipped) glScissor(run.clip[0], run.clip[1], run.clip[2], run.clip[3]);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
  // A scissor left on would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// The label's address serves only as a key here and is not followed, so the label may already be
// gone. Clearing the mark means the next frame has to ask for the layout again to keep it.
void UiPainter::EndFrame() {
  for (auto it = mTexts.begin(); it != mTexts.end();) {
    if (!it->second.used) {
      it = mTexts.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

void UiPainter::Begin(const UiDraw& draw, unsigned texture, bool coverage, bool blend) {
  int clip[4] = {0, 0, 0, 0};
  if (draw.clipped) {
    // Whole pixels inside the clip: a pixel is drawn when its centre is in it.
    const int left = static_cast<int>(std::lround(draw.clip.x));
    // The edges are rounded, not the size, so clips that share an edge meet without a gap. A clip
    // from 10.4 with width 20.3 ends at 30.7 and covers pixels 10 up to 31, a width of 21.
    const int bottom = static_cast<int>(std::lround(draw.clip.y));
    const int right = static_cast<int>(std::lround(draw.clip.x + draw.clip.width));
    const int top = static_cast<int>(std::lround(draw.clip.y + draw.clip.height));
    clip[0] = left;
    clip[1] = bottom;
    clip[2] = std::max(0, right - left);
    clip[3] = std::max(0, top - bottom);
  }
  // Only the last run may be continued; adding to an earlier one would draw this widget beneath
  // those in between.
  if (!mRuns.empty()) {
    const Run& last = mRuns.back();
    const bool sameClip = last.clipped == draw.clipped &&
                          (!draw.clipped || std::equal(std::begin(clip), std::end(clip), std::begin(last.clip)));
    if (last.texture == texture && last.coverage == coverage && last.blend == blend && sameClip) return;
  }
  Run run;
  run.texture = texture;
  run.coverage = coverage;
  run.blend = blend;
  run.clipped = draw.clipped;
  std::copy(std::begin(clip), std::end(clip), std::begin(run.clip));
  // The run starts at the present end of the batch, so Begin must come before the widget's first
  // vertex.
  run.first = mBatch.size();
  mRuns.push_back(run);
}

// Needs an open run, as it counts the vertex on the last one.
void UiPainter::Vertex2(const engine::ui::Affine2& toScreen, Vector2 local, float u, float v, Color c) {
  const Vector2 p = toScreen.Apply(local);
  mBatch.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a});
  ++mRuns.back().count;
}

void UiPainter::AddImage(const UiDraw& draw) {
  Color color = draw.color;
  std::vector<Vector2> triangles;
  // Paint sends only draws with neither text nor mesh here, so if there is no image, rawImage must
  // be set.
  const std::string& name = draw.image != nullptr ? draw.image->sprite : draw.rawImage->texture;
  const SpritePictures::Picture* picture = mSprites.Find(name);
  if (picture == nullptr) {
    const Color flat = SpriteColor(name);
    // The flat colour tints red, green and blue; the alpha stays the widget's own.
    color = {color.r * flat.r, color.g * flat.g, color.b * flat.b, color.a};
  }
  if (draw.image != nullptr) {
    triangles = ImageTriangles(*draw.image);
  } else {
    triangles = FillTriangles({engine::ui::FillMethod::Horizontal, 0, true, 1});
  }
  // Left before Begin, so a shape with no triangles opens no run.
  if (triangles.empty()) return;
  if (picture != nullptr) {
    // A picture can have transparent pixels, so it blends even at full alpha.
    Begin(draw, picture->texture, false, true);
  } else {
    // A flat shape that is fully opaque hides what is below: no need to blend it in.
    Begin(draw, mWhite, true, !(color.a >= 1));
  }
  const engine::ui::Rect& r = draw.rect;
  engine::ui::Rect uv{0, 0, 1, 1};
  // With a uvRect of {0.5, 0, 0.5, 1}, the top right corner (1, 1) gets u = 0.5 + 0.5 = 1 and v =
  // 1 - 1 = 0, the first row.
  if (draw.rawImage != nullptr) uv = draw.rawImage->uvRect;
  for (const Vector2 t : triangles) {
    // Texture rows run downwards; the unit square's y runs upwards.
    const float u = picture != nullptr ? uv.x + t.x * uv.width : 0.5F;
    const float v = picture != nullptr ? 1.0F - (uv.y + t.y * uv.height) : 0.5F;
    Vertex2(draw.toScreen, {r.x + t.x * r.width, r.y + t.y * r.height}, u, v, color);
  }
}

const std::vector<PlacedGlyph>& UiPainter::Layout(const engine::ui::Text& text, const engine::ui::Rect& rect,
                                                  const TextStyle& style) {
  // References into an unordered_map survive a rehash, so the returned glyphs hold until EndFrame
  // erases the entry or the same label is laid out again.
  CachedText& cached = mTexts[&text];
  cached.used = true;
  // The style includes colour and pixel size, so a label that fades or is scaled is laid out anew
  // at each change.
  if (cached.atlasGeneration != mFonts.generation() || cached.text != text.text || !(cached.rect == rect) ||
      !(cached.style == style)) {
    cached.text = text.text;
    cached.rect = rect;
    cached.style = style;
    cached.glyphs = LayoutText(text.text, rect, style, mFonts);
    // A start-over during this layout leaves glyphs of the old atlas: lay it out again next frame.
    cached.atlasGeneration = mFonts.generation();
  }
  return cached.glyphs;
}

void UiPainter::AddText(const UiDraw& draw) {
  const engine::ui::Text& text = *draw.text;
  if (text.text.empty() || text.fontSize <= 0) return;
  TextStyle style;
  // Size 20 under a uniform scale of 1.5 has determinant 2.25, whose root is 1.5, so pixelSize
  // becomes 30.
  style.fontSize = static_cast<float>(text.fontSize);
  // Glyphs are rendered at the size they take on the screen, so they stay sharp.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * PixelsPerUnit(draw.toScreen))));
  style.alignment = text.alignment;
  style.lineSpacing = text.lineSpacing;
  style.wrap = text.wrap;
  style.richText = text.richText;
  style.color = draw.color;
  const std::vector<PlacedGlyph>& glyphs = Layout(text, draw.rect, style);
  if (glyphs.empty()) return;
  // Glyph edges are partly covered, so text blends even when its colour is opaque.
  Begin(draw, mGlyphs, true, true);
  for (const PlacedGlyph& g : glyphs) {
    // Two triangles share the diagonal from bottom left to top right.
    const engine::ui::Rect& q = g.quad;
    // Atlas rows run downwards: the quad's top edge takes v0.
    Vertex2(draw.toScreen, {q.x, q.y}, g.u0, g.v1, g.color);
    Vertex2(draw.toScreen, {q.x + q.width, q.y}, g.u1, g.v1, g.color);
    Vertex2(draw.toScreen, {q.x + q.width, q.y + q.height}, g.u1, g.v0, g.color);
    Vertex2(draw.toScreen, {q.x, q.y}, g.u0, g.v1, g.color);
    Vertex2(draw.toScreen, {q.x + q.width, q.y + q.height}, g.u1, g.v0, g.color);
    Vertex2(draw.toScreen, {q.x, q.y + q.height}, g.u0, g.v0, g.color);
  }
}

}  // namespace pinloop::render
