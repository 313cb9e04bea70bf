/*
 * Turns the bytes of a RIFF/WAVE file into interleaved float samples. DecodeWavFile reads the
 * whole file into memory and hands it to DecodeWav, which walks the chunks until it has both a
 * format and a data chunk. It then checks that the encoding is one Sample can read and converts
 * the samples in file order.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const unsigned char* b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8U) |
         (static_cast<std::uint32_t>(b[2]) << 16U) | (static_cast<std::uint32_t>(b[3]) << 24U);
}
std::uint16_t U16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8U)); }

// Relies on DecodeWav having checked format and bits: any integer width other than 8, 16 or 24 is
// read as 32.
float Sample(const unsigned char* p, std::uint16_t format, int bits) {
  if (format == kFormatFloat) {
    float f = 0;
    std::memcpy(&f, p, sizeof f);  // little-endian hosts only, like the rest of the player
    // NaN and infinity become silence, since a clamp alone would let NaN through.
    return std::isfinite(f) ? std::clamp(f, -1.0F, 1.0F) : 0.0F;
  }
  switch (bits) {
    case 8:
      return (static_cast<float>(p[0]) - 128.0F) / 128.0F;  // 8-bit WAV is unsigned
    case 16:
      // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
      return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0F;
    case 24: {
      const auto raw = static_cast<std::int32_t>(U32(p) << 8U) >> 8;  // the fourth byte is the next sample's
      return static_cast<float>(raw) / 8388608.0F;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0F;
  }
}

}  // namespace

std::optional<PcmClip> DecodeWav(const std::vector<unsigned char>& bytes) {
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::uint16_t format = 0;
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  std::size_t blockAlign = 0;
  bool haveFormat = false;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t offset = 12;
  while (offset + 8 <= size) {
    const unsigned char* header = bytes.data() + offset;
    const std::size_t chunk = U32(header + 4);
    const std::size_t body = offset + 8;
    // The loop condition keeps body within size, so the subtraction cannot wrap. A chunk that
    // claims 1000 bytes with 400 left counts as 400.
    const std::size_t available = std::min(chunk, size - body);
    if (std::memcmp(header, "fmt ", 4) == 0 && available >= 16) {
      const unsigned char* f = bytes.data() + body;
      format = U16(f);
      channels = U16(f + 2);
      // A rate too large for int turns negative here and is refused by the check after the loop.
      frequency = static_cast<int>(U32(f + 4));
      blockAlign = U16(f + 12);
      bits = U16(f + 14);
      // The extensible header names the real encoding in its sub-format.
      if (format == kFormatExtensible) format = available >= 26 ? U16(f + 24) : 0;
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = available;
    }
    // The two chunks may come in either order; the walk ends once both are found.
    if (haveFormat && data != nullptr) break;
    if (chunk > size - body) break;
    // A 5-byte chunk is followed by one pad byte, so the next header starts 6 bytes after the
    // body.
    offset = body + chunk + (chunk & 1U);  // chunks are padded to even sizes
  }
  if (!haveFormat || data == nullptr || channels <= 0 || frequency <= 0) return std::nullopt;
  const bool intPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floatPcm = format == kFormatFloat && bits == 32;
  if (!intPcm && !floatPcm) return std::nullopt;
  const std::size_t bytesPerSample = static_cast<std::size_t>(bits) / 8;
  // Samples are read back to back, so frames with padding are refused: 16-bit stereo must have a
  // block of 4. This also guarantees a divisor above 0 below.
  if (blockAlign != bytesPerSample * static_cast<std::size_t>(channels)) return std::nullopt;

  PcmClip clip;
  clip.frequency = frequency;
  clip.channels = channels;
  // Rounds down, dropping a cut-off last frame: 10 bytes of 16-bit stereo give 2 frames.
  const std::size_t frames = dataSize / blockAlign;
  clip.samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
    clip.samples.push_back(Sample(data + i * bytesPerSample, format, bits));
  }
  return clip;
}

std::optional<PcmClip> DecodeWavFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes);
}

}  // namespace engine
