#pragma once
// Draws the interface over the scene: images as flat-coloured shapes (a
// sprite name picks the colour until sprites have pictures, the fill amount
// cuts the shape), raw images the same way by texture name, and texts from
// the glyph atlas. Triangles are batched in screen pixels and sent in as
// few draws as the texture changes allow. Needs a current GL ES 3 context.

#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "render/FontAtlas.h"
#include "render/ShaderProgram.h"
#include "render/UiCollector.h"

namespace pinloop::render {

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool Init();
  void Paint(int width, int height, UiLayer layer);
  FontAtlas& fonts() { return mFonts; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  enum class Texture { White, Glyphs };

  void AddImage(const UiDraw& draw);
  void AddText(const UiDraw& draw);
  void Use(Texture texture);
  void Flush();
  void Vertex2(const engine::ui::Affine2& toScreen, engine::Vector2 local, float u, float v, engine::ui::Color c);

  ShaderProgram mProgram;
  FontAtlas mFonts;
  int mScreen = -1;
  unsigned mWhite = 0;
  unsigned mGlyphs = 0;
  unsigned mVertexArray = 0;
  unsigned mVertexBuffer = 0;
  std::vector<Vertex> mBatch;
  Texture mTexture = Texture::White;
};

}  // namespace pinloop::render
