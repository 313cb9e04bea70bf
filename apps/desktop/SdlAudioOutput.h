#pragma once
// The player's sound: an SDL2 audio device whose callback mixes the sounds
// the game's audio sources play (engine::AudioMixer, under the device lock).
// Volumes and mutes reach it through the sources, so the game's sound and
// music settings hold here as they do everywhere.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"

namespace pinloop::desktop {

class SdlAudioOutput : public engine::AudioOutput {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Null, with the reason in `problem`, when no audio device can be opened.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& problem);
  explicit SdlAudioOutput(Key key);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Play(const engine::AudioPlay& play) override;
  void Stop(std::uint64_t source) override;
  void SetVolume(std::uint64_t source, float volume) override;

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID mDevice = 0;
  bool mSubsystem = true;  // the audio subsystem was started for this output
  engine::AudioMixer mMixer;
};

// The SDL output as the engine's audio output, opened on a thread behind a
// DeferredAudioOutput; without an audio device, silence and one info line
// saying so.
void InstallAudioOutput();

}  // namespace pinloop::desktop
