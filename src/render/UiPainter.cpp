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
#include "render/TextLayout.h"
#include "render/UiCollector.h"

namespace pinloop::render {

namespace {

using engine::Vector2;
using engine::ui::Color;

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

// Both textures are single-channel coverage: white for plain shapes, the
// glyph atlas for text.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

unsigned MakeTexture(int width, int height, const std::uint8_t* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// How many screen pixels one unit of the element spans.
float PixelsPerUnit(const engine::ui::Affine2& toScreen) { return std::sqrt(std::fabs(toScreen.Determinant())); }

}  // namespace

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
  mProgram.Use();
  glUniform1i(mProgram.Uniform("uTexture"), 0);

  const std::uint8_t white = 255;
  mWhite = MakeTexture(1, 1, &white);
  mGlyphs = MakeTexture(FontAtlas::kSize, FontAtlas::kSize, mFonts.pixels().data());
  mFonts.MarkUploaded();

  glGenVertexArrays(1, &mVertexArray);
  glGenBuffers(1, &mVertexBuffer);
  glBindVertexArray(mVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  return true;
}

void UiPainter::Paint(int width, int height, UiLayer layer) {
  if (!mProgram.Valid() || width <= 0 || height <= 0) return;
  const std::vector<UiDraw> draws = CollectUiDraws(layer);
  if (draws.empty()) return;

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  mProgram.Use();
  glUniform2f(mScreen, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(mVertexArray);
  mTexture = Texture::White;
  mBatch.clear();
  for (const UiDraw& draw : draws) {
    if (draw.text != nullptr) AddText(draw);
    else AddImage(draw);
  }
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void UiPainter::Vertex2(const engine::ui::Affine2& toScreen, Vector2 local, float u, float v, Color c) {
  const Vector2 p = toScreen.Apply(local);
  mBatch.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a});
}

void UiPainter::AddImage(const UiDraw& draw) {
  Use(Texture::White);
  Color color = draw.color;
  std::vector<Vector2> triangles;
  if (draw.image != nullptr) {
    const Color sprite = SpriteColor(draw.image->sprite);
    color = {color.r * sprite.r, color.g * sprite.g, color.b * sprite.b, color.a};
    triangles = ImageTriangles(*draw.image);
  } else {
    const Color texture = SpriteColor(draw.rawImage->texture);
    color = {color.r * texture.r, color.g * texture.g, color.b * texture.b, color.a};
    triangles = FillTriangles({engine::ui::FillMethod::Horizontal, 0, true, 1});
  }
  const engine::ui::Rect& r = draw.rect;
  for (const Vector2 t : triangles) Vertex2(draw.toScreen, {r.x + t.x * r.width, r.y + t.y * r.height}, 0.5F, 0.5F, color);
}

void UiPainter::AddText(const UiDraw& draw) {
  const engine::ui::Text& text = *draw.text;
  if (text.text.empty() || text.fontSize <= 0) return;
  TextStyle style;
  style.fontSize = static_cast<float>(text.fontSize);
  // Glyphs are rendered at the size they take on the screen, so they stay sharp.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * PixelsPerUnit(draw.toScreen))));
  style.alignment = text.alignment;
  style.lineSpacing = text.lineSpacing;
  style.wrap = text.wrap;
  style.richText = text.richText;
  style.color = draw.color;
  const std::vector<PlacedGlyph> glyphs = LayoutText(text.text, draw.rect, style, mFonts);
  if (glyphs.empty()) return;
  Use(Texture::Glyphs);
  for (const PlacedGlyph& g : glyphs) {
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

void UiPainter::Use(Texture texture) {
  if (texture != mTexture) Flush();
  mTexture = texture;
}

void UiPainter::Flush() {
  if (mBatch.empty()) return;
  if (mTexture == Texture::Glyphs) {
    glBindTexture(GL_TEXTURE_2D, mGlyphs);
    if (mFonts.dirty()) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                      mFonts.pixels().data());
      mFonts.MarkUploaded();
    }
  } else {
    glBindTexture(GL_TEXTURE_2D, mWhite);
  }
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mBatch.size() * sizeof(Vertex)), mBatch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mBatch.size()));
  mBatch.clear();
}

}  // namespace pinloop::render
