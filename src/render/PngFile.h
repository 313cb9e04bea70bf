#pragma once
// PNG files of RGBA pixels, through libpng.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pinloop::render {

struct RgbaImage {
  int width = 0;
  int height = 0;
  // width * height * 4 bytes, rows top first.
  std::vector<std::uint8_t> pixels;
};

// False with a reason when the file cannot be written; a half-written file
// is removed.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
// False with a reason when the file is missing or not a PNG; any PNG comes
// back as 8-bit RGBA.
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);

}  // namespace pinloop::render
