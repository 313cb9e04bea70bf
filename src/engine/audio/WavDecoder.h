#pragma once
// Samples of a WAV (RIFF) file for an output that mixes them: integer PCM of
// 8, 16, 24 or 32 bits and 32-bit float, plain or in the extensible header,
// any channel count. A data chunk that claims more than the file holds (a
// recording cut short) yields what is there.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PcmClip {
  int frequency = 0;
  int channels = 0;
  // Interleaved, -1..1.
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

using PcmClipRef = std::shared_ptr<const PcmClip>;

// nullopt for anything that is not a WAV file in one of those encodings.
std::optional<PcmClip> DecodeWav(const std::vector<unsigned char>& bytes);
std::optional<PcmClip> DecodeWavFile(const std::string& file);

}  // namespace engine
