#pragma once
// Draws the interface over the scene: images as their sprite's picture
// where the sprite has one (SpritePictures), else as flat-coloured shapes (a
// sprite name picks the colour, the fill amount cuts the shape), raw images
// the same way by texture name, and texts from the glyph atlas. A layer's
// triangles go to the driver in one buffer and are drawn in runs that share
// a texture, a clip and whether they blend: opaque flat shapes do not.
// Text layouts are kept while a label's text, rectangle and style stay the
// same. Needs a current GL ES 3 context.

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"
#include "render/FontAtlas.h"
#include "render/ShaderProgram.h"
#include "render/SpritePictures.h"
#include "render/TextLayout.h"
#include "render/UiCollector.h"

namespace pinloop::render {

class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool Init();
  // Widgets only: shapes among them are the scene painter's.
  void Paint(int width, int height, std::span<const UiDraw> draws);
  // Forgets text layouts of labels not drawn since the last call.
  void EndFrame();
  FontAtlas& fonts() { return mFonts; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Run {
    unsigned texture = 0;
    bool coverage = true;  // a single-channel texture: its red is the alpha
    bool blend = true;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
    std::size_t first = 0;
    std::size_t count = 0;
  };
  struct CachedText {
    std::string text;
    engine::ui::Rect rect;
    TextStyle style;
    int atlasGeneration = -1;
    bool used = false;
    std::vector<PlacedGlyph> glyphs;
  };

  void AddImage(const UiDraw& draw);
  void AddText(const UiDraw& draw);
  void Begin(const UiDraw& draw, unsigned texture, bool coverage, bool blend);
  void Vertex2(const engine::ui::Affine2& toScreen, engine::Vector2 local, float u, float v, engine::ui::Color c);
  const std::vector<PlacedGlyph>& Layout(const engine::ui::Text& text, const engine::ui::Rect& rect,
                                         const TextStyle& style);

  ShaderProgram mProgram;
  FontAtlas mFonts;
  SpritePictures mSprites;
  int mScreen = -1;
  int mCoverage = -1;
  unsigned mWhite = 0;
  unsigned mGlyphs = 0;
  unsigned mVertexArray = 0;
  unsigned mVertexBuffer = 0;
  std::vector<Vertex> mBatch;
  std::vector<Run> mRuns;
  std::unordered_map<const engine::ui::Text*, CachedText> mTexts;
};

}  // namespace pinloop::render
