/*
 * Looks up characters in a list of FreeType faces and packs their rendered bitmaps into one square
 * of coverage bytes, shelf by shelf. A request tries the cache of finished glyphs, then the first
 * face with the character, then the packer, which may empty the whole atlas to make room. Emptying
 * drops cache, pixels and shelf position together, since cached texture coordinates mean nothing
 * without the pixels they point at. With no font loaded, line metrics are estimated and glyph
 * requests fail.
 */
#include "render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"

namespace pinloop::render {

namespace {
// Space between glyphs so linear filtering never picks up a neighbour.
constexpr int kPadding = 1;
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

struct FontAtlas::Faces {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;

  // Faces go before the library, because FT_Done_FreeType also destroys the faces still open on it
  // and closing one afterwards would touch freed memory.
  ~Faces() {
    for (FT_Face face : faces) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // The first face that has the character, with its glyph index.
  FT_Face For(char32_t codepoint, FT_UInt& index) const {
    for (FT_Face face : faces) {
      // FreeType returns index 0 for a character the face lacks, so 0 moves the search on to the
      // next face.
      index = FT_Get_Char_Index(face, codepoint);
      if (index != 0) return face;
    }
    return nullptr;
  }
};

FontAtlas::FontAtlas() : mFaces(std::make_unique<Faces>()), mPixels(static_cast<std::size_t>(kSize) * kSize, 0) {
  if (FT_Init_FreeType(&mFaces->library) != 0) {
    mFaces->library = nullptr;
    engine::Log::Error("FreeType does not start: texts are not drawn");
  }
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::AddFont(const std::filesystem::path& file) {
  if (mFaces->library == nullptr) return false;
  FT_Face face = nullptr;
  // Index 0 picks the first face, which matters for a collection file that holds several.
  if (FT_New_Face(mFaces->library, file.string().c_str(), 0, &face) != 0) {
    engine::Log::Error("Font " + file.string() + " cannot be loaded");
    return false;
  }
  mFaces->faces.push_back(face);
  return true;
}

int FontAtlas::fontCount() const { return static_cast<int>(mFaces->faces.size()); }

LineInfo FontAtlas::Line(int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  if (mFaces->faces.empty()) {
    // With no font, layout still gets usable proportions: size 20 gives 16 above the baseline, 4
    // below and 23 between lines.
    const auto size = static_cast<float>(pixelSize);
    return {size * 0.8F, size * 0.2F, size * 1.15F};
  }
  FT_Face face = mFaces->faces.front();
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  const FT_Size_Metrics& m = face->size->metrics;
  // FreeType metrics are in 1/64 pixel, so 1216 becomes 19. Its descender is negative below the
  // baseline and is negated to fit LineInfo.
  return {static_cast<float>(m.ascender) / 64.0F, static_cast<float>(-m.descender) / 64.0F,
          static_cast<float>(m.height) / 64.0F};
}

bool FontAtlas::Glyph(char32_t codepoint, int pixelSize, GlyphInfo& glyph) {
  pixelSize = std::clamp(pixelSize, 1, 256);
  const auto key = std::pair{codepoint, pixelSize};
  if (auto found = mGlyphs.find(key); found != mGlyphs.end()) {
    glyph = found->second;
    return true;
  }
  FT_UInt index = 0;
  FT_Face face = mFaces->For(codepoint, index);
  if (face == nullptr) {
    // The retry with the replacement character recurses at most once: when no face has that one
    // either, the search ends here.
    if (codepoint == kReplacement) return false;
    return Glyph(kReplacement, pixelSize, glyph);
  }
  // A face has one current size, shared with Line and with glyphs of other sizes, so it is set
  // again before loading.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  GlyphInfo info;
  info.advance = static_cast<float>(slot->advance.x) / 64.0F;
  info.left = static_cast<float>(slot->bitmap_left);
  info.top = static_cast<float>(slot->bitmap_top);
  info.width = static_cast<float>(bitmap.width);
  info.height = static_cast<float>(bitmap.rows);
  if (bitmap.width > 0 && bitmap.rows > 0) {
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    int x = 0;
    int y = 0;
    if (!Place(w, h, x, y)) {
      StartOver();
      if (!Place(w, h, x, y)) return false;
    }
    for (int row = 0; row < h; ++row) {
      // Rows in the FreeType bitmap are pitch bytes apart, which can be more than the width, so
      // only w bytes of each are copied.
      const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      std::copy_n(source, w, mPixels.begin() + static_cast<std::ptrdiff_t>(y + row) * kSize + x);
    }
    const auto size = static_cast<float>(kSize);
    info.u0 = static_cast<float>(x) / size;
    info.v0 = static_cast<float>(y) / size;
    info.u1 = static_cast<float>(x + w) / size;
    info.v1 = static_cast<float>(y + h) / size;
    mDirty = true;
  }
  // Stored after placing, since StartOver clears this map. A blank such as a space is stored too,
  // with its advance but no atlas place.
  mGlyphs.emplace(key, info);
  glyph = info;
  return true;
}

// Fills the current shelf left to right and opens a new one below its tallest glyph when the width
// runs out. At mShelfX 1000 a glyph 30 wide needs 1031 of 1024, so it goes to x 0 on the next
// shelf.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
  if (width + kPadding > kSize || height + kPadding > kSize) return false;
  if (mShelfX + width + kPadding > kSize) {
    mShelfY += mShelfHeight;
    mShelfX = 0;
    mShelfHeight = 0;
  }
  if (mShelfY + height + kPadding > kSize) return false;
  x = mShelfX;
  y = mShelfY;
  mShelfX += width + kPadding;
  mShelfHeight = std::max(mShelfHeight, height + kPadding);
  return true;
}

// Coordinates handed out earlier now point at cleared or reused pixels; the raised generation lets
// their holders notice.
void FontAtlas::StartOver() {
  mGlyphs.clear();
  std::ranges::fill(mPixels, std::uint8_t{0});
  mShelfX = 0;
  mShelfY = 0;
  mShelfHeight = 0;
  mDirty = true;
  ++mGeneration;
}

std::vector<std::filesystem::path> FindInterfaceFonts() {
  struct Candidate {
    const char* name;
    const char* package;
    std::vector<const char*> paths;
  };
  const Candidate candidates[] = {
      {"DejaVu Sans", "fonts-dejavu-core",
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"}},
      {"WenQuanYi Micro Hei", "fonts-wqy-microhei",
       {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/local/share/fonts/wqy-microhei.ttc"}},
  };
  std::vector<std::filesystem::path> found;
  for (const Candidate& candidate : candidates) {
    bool present = false;
    for (const char* path : candidate.paths) {
      // The error_code overload makes a path that cannot be examined count as absent instead of
      // throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) {
        found.emplace_back(path);
        present = true;
        break;
      }
    }
    if (!present) {
      engine::Log::Warning(std::string("Font ") + candidate.name + " not found (install the Debian package " +
                           candidate.package + "): its characters are not drawn");
    }
  }
  return found;
}

}  // namespace pinloop::render
