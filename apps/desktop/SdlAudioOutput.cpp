#include "SdlAudioOutput.h"

#include <filesystem>

#include "DeferredAudioOutput.h"
#include "PlatformScope.h"
#include "engine/Log.h"

namespace pinloop::desktop {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 12 ms a buffer: short enough that a click sounds with the tap.
constexpr Uint16 kBufferFrames = 512;
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& problem) {
  // Sound servers and drivers keep allocations for the life of the process.
  const PlatformScope platform;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
    return nullptr;
  }
  auto output = std::make_unique<SdlAudioOutput>(Key{});
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioOutput::Fill;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our float stereo at kRate to whatever the device takes.
  output->mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output->mDevice == 0) {
    problem = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    output->mSubsystem = false;
    return nullptr;
  }
  SDL_PauseAudioDevice(output->mDevice, 0);
  return output;
}

SdlAudioOutput::SdlAudioOutput(Key /*key*/) : mMixer(kRate) {}

SdlAudioOutput::~SdlAudioOutput() {
  const PlatformScope platform;
  if (mDevice != 0) SDL_CloseAudioDevice(mDevice);
  if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioOutput::Fill(void* self, Uint8* stream, int length) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * kChannels);
  // SDL holds the device lock while it calls back.
  output->mMixer.Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Play(const engine::AudioPlay& play) {
  if (!play.clip) return;
  // Decoding is slow: outside the lock, so the callback never waits for it.
  engine::PcmClipRef pcm = mMixer.Load(*play.clip);
  if (!pcm) return;
  SDL_LockAudioDevice(mDevice);
  mMixer.Start(play, std::move(pcm));
  SDL_UnlockAudioDevice(mDevice);
}

void SdlAudioOutput::Stop(std::uint64_t source) {
  SDL_LockAudioDevice(mDevice);
  mMixer.Stop(source);
  SDL_UnlockAudioDevice(mDevice);
}

void SdlAudioOutput::SetVolume(std::uint64_t source, float volume) {
  SDL_LockAudioDevice(mDevice);
  mMixer.SetVolume(source, volume);
  SDL_UnlockAudioDevice(mDevice);
}

void InstallAudioOutput() {
  // Without a sound card only a sound server can play; ALSA's own probing
  // then fails anyway, after printing a page of errors.
  std::error_code ec;
  if (SDL_getenv("SDL_AUDIODRIVER") == nullptr && !std::filesystem::exists("/dev/snd", ec)) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire");
  }
  engine::Audio::SetOutput(std::make_unique<DeferredAudioOutput>(
      [](std::string& problem) -> std::unique_ptr<engine::AudioOutput> { return SdlAudioOutput::Open(problem); }));
}

}  // namespace pinloop::desktop
