/*
 * Writes and reads whole RGBA images through libpng's simplified API, which reports failure by
 * return value and leaves its reason in the png_image. Both functions turn that into an error text
 * naming the file.
 */
#include "render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace pinloop::render {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// The size check comes first because libpng is given only a pointer and would read past a short
// buffer: a 4 x 3 image must hold exactly 48 bytes.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    error = "the image is empty or its pixels do not match its size";
    return false;
  }
  bool written = false;
  {
    File out(std::fopen(file.string().c_str(), "wb"));
    if (!out) {
      error = "cannot create " + file.string();
      return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    written = png_image_write_to_stdio(&png, out.get(), 0, image.pixels.data(), 0, nullptr) != 0;
    if (!written) error = std::string("cannot write ") + file.string() + ": " + png.message;
    png_image_free(&png);
    // Buffered bytes may reach the disk only now, so a full disk can still turn a successful
    // encode into a failure.
    if (written && std::fflush(out.get()) != 0) {
      written = false;
      error = "cannot write " + file.string();
    }
  }
  if (!written) {
    // The block above has closed the file by now. The error_code keeps a failed removal from
    // throwing and hiding the first error.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  return written;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, file.string().c_str()) == 0) {
    error = std::string("cannot read ") + file.string() + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on the format, so RGBA has to be set before the buffer is sized.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
    error = std::string("cannot read ") + file.string() + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  // The caller's image is touched only after a full decode, so a failed read leaves it as it was.
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace pinloop::render
