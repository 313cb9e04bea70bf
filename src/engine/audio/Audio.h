#pragma once
// Audio: clips found by resource path, and the output that plays them.
// Clips are files under the asset folder with a .wav or .ogg extension
// ("Sound/click" finds Sound/click.wav or Sound/click.ogg); their length is
// read from the file's header, or kDefaultClipLength when it cannot be.
// The output is a back-end interface: headless it is a recorder that keeps
// every request for tests; the desktop host installs its own, or the null
// output when there is no audio device.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One request to the output, by the id of the source that made it.
struct AudioPlay {
  std::uint64_t source = 0;
  AudioClipRef clip;
  float volume = 1;  // 0 while muted
  bool loop = false;
  bool oneShot = false;  // overlaps the source's other sounds
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioPlay& play) = 0;
  // Ends every sound of the source.
  virtual void Stop(std::uint64_t source) = 0;
  // New volume for the source's sounds still playing.
  virtual void SetVolume(std::uint64_t source, float volume) = 0;
};

enum class AudioEventKind { Play, PlayOneShot, Stop, SetVolume };
std::string_view EnumName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::uint64_t source = 0;
  std::string clip;  // clip name, empty for Stop / SetVolume
  float volume = 1;
  bool loop = false;
  double time = 0;  // unscaled time of the request
};

// Plays nothing and records what was asked: the most recent requests, so a
// host that never reads them (a long headless run) does not pile them up.
class RecordingAudioOutput : public AudioOutput {
 public:
  // Past this many, the older half is dropped.
  static constexpr std::size_t kMaxEvents = 4096;

  void Play(const AudioPlay& play) override;
  void Stop(std::uint64_t source) override;
  void SetVolume(std::uint64_t source, float volume) override;

  const std::vector<AudioEvent>& events() const { return mEvents; }
  // Names of the clips started, in order (plays and one-shots).
  std::vector<std::string> PlayedClips() const;
  void Clear() { mEvents.clear(); }

 private:
  void Record(AudioEvent event);
  std::vector<AudioEvent> mEvents;
};

// Plays nothing and keeps nothing: a host without an audio device.
class NullAudioOutput : public AudioOutput {
 public:
  void Play(const AudioPlay& /*play*/) override {}
  void Stop(std::uint64_t /*source*/) override {}
  void SetVolume(std::uint64_t /*source*/, float /*volume*/) override {}
};

namespace Audio {
inline constexpr double kDefaultClipLength = 1.0;

// The clip at a resource path, or null when there is none. Loaded once per
// path; paths that leave the asset folder are refused.
AudioClipRef LoadClip(const std::string& path);
// A clip under a path without a file (tests, generated sounds); it takes
// precedence over files.
void RegisterClip(const std::string& path, double length);

// Length and format from a file's header: WAV (RIFF) or Ogg Vorbis.
// nullopt when the file cannot be read or is neither.
struct ClipInfo {
  double length = 0;
  int frequency = 0;
  int channels = 0;
};
std::optional<ClipInfo> ReadClipInfo(const std::string& file);

// Null puts the recorder back.
void SetOutput(std::unique_ptr<AudioOutput> output);
AudioOutput& Output();
// The current output when it is the recorder, else null.
RecordingAudioOutput* Recorder();
}  // namespace Audio

}  // namespace engine
