#pragma once
// Glyphs rendered by FreeType into one single-channel atlas, on demand, per
// character and pixel size. Fonts are tried in order for each character
// (a Latin font first, then one with CJK), so mixed text draws from both.
// When the atlas is full it starts over empty; texts ask again every
// frame, so the next frame has what it needs.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "render/GlyphSource.h"

namespace pinloop::render {

class FontAtlas final : public GlyphSource {
 public:
  static constexpr int kSize = 1024;

  FontAtlas();
  ~FontAtlas() override;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Adds a font at the end of the fallback order; false (logged) when it
  // cannot be loaded.
  bool AddFont(const std::filesystem::path& file);
  int fontCount() const;

  bool Glyph(char32_t codepoint, int pixelSize, GlyphInfo& glyph) override;
  LineInfo Line(int pixelSize) override;

  // kSize x kSize bytes, rows top first.
  const std::vector<std::uint8_t>& pixels() const { return mPixels; }
  // Changed since the last MarkUploaded (the texture needs an update).
  bool dirty() const { return mDirty; }
  void MarkUploaded() { mDirty = false; }
  // Bumped each time the atlas starts over.
  int generation() const { return mGeneration; }

 private:
  struct Faces;
  bool Place(int width, int height, int& x, int& y);
  void StartOver();

  std::unique_ptr<Faces> mFaces;
  std::map<std::pair<char32_t, int>, GlyphInfo> mGlyphs;
  std::vector<std::uint8_t> mPixels;
  int mShelfX = 0;
  int mShelfY = 0;
  int mShelfHeight = 0;
  bool mDirty = true;
  int mGeneration = 0;
};

// The system fonts the interface uses, in fallback order, that exist here.
// Each missing one is logged with the package that brings it.
std::vector<std::filesystem::path> FindInterfaceFonts();

}  // namespace pinloop::render
