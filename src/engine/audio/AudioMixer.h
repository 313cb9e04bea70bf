#pragma once
// Mixes the sounds the audio sources ask for into interleaved stereo float
// frames at the output's rate: the heart of a real audio output. Clips are
// decoded from their WAV file once and kept; a clip that cannot be decoded
// (an Ogg file, a broken file, a clip without a file) plays as silence and is
// logged once. Each sound is resampled linearly from its clip's rate; mono
// clips go to both channels.
//
// Not locked: an output that mixes on another thread takes its own lock
// around Start / Stop / SetVolume / Mix, and calls Load outside it (decoding
// is slow and touches only the cache, which the mixing never reads).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/WavDecoder.h"

namespace engine {

class AudioMixer {
 public:
  // Sounds beyond this many end the oldest one-shot.
  static constexpr std::size_t kMaxVoices = 32;

  explicit AudioMixer(int outputRate);

  int outputRate() const { return mOutputRate; }

  // The clip's samples, decoded on first use; null when there are none.
  PcmClipRef Load(const AudioClip& clip);
  // A sound of the request's source with these samples; nothing for null.
  void Start(const AudioPlay& play, PcmClipRef pcm);
  // Load, then Start.
  void Play(const AudioPlay& play);
  void Stop(std::uint64_t source);
  void SetVolume(std::uint64_t source, float volume);

  // Writes `frames` stereo frames (2 floats each), silence where nothing plays.
  void Mix(float* out, std::size_t frames);

  std::size_t voiceCount() const { return mVoices.size(); }

 private:
  struct Voice {
    std::uint64_t source = 0;
    PcmClipRef pcm;
    double position = 0;  // in clip frames
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
  };

  int mOutputRate;
  std::vector<Voice> mVoices;
  std::map<std::string, PcmClipRef> mCache;  // by file; misses kept as null
};

}  // namespace engine
