/*
 * Mixes playing clips into interleaved stereo float samples. Play gets the decoded samples through
 * Load's cache and Start adds a voice for them; Mix then advances each voice at its own rate and
 * removes the finished ones. Stop and SetVolume find voices by source id, one-shots included.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace engine {

AudioMixer::AudioMixer(int outputRate) : mOutputRate(outputRate > 0 ? outputRate : 44100) {}

PcmClipRef AudioMixer::Load(const AudioClip& clip) {
  if (clip.file.empty()) return nullptr;
  if (const auto it = mCache.find(clip.file); it != mCache.end()) return it->second;
  PcmClipRef pcm;
  if (std::optional<PcmClip> decoded = DecodeWavFile(clip.file); decoded && decoded->frames() > 0) {
    pcm = std::make_shared<const PcmClip>(std::move(*decoded));
  } else {
    Log::Info("Audio clip not played (only WAV files are decoded): " + clip.path);
  }
  // Null is cached as well, so an undecodable file is tried and logged once.
  return mCache[clip.file] = pcm;
}

void AudioMixer::Start(const AudioPlay& play, PcmClipRef pcm) {
  if (!pcm || pcm->frames() == 0 || pcm->frequency <= 0 || pcm->channels <= 0) return;
  // A source's clip replaces its clip; one-shots overlap everything.
  if (!play.oneShot) {
    // Done before the limit check, so a source replacing its own clip frees a slot first.
    std::erase_if(mVoices, [&](const Voice& v) { return v.source == play.source && !v.oneShot; });
  }
  if (mVoices.size() >= kMaxVoices) {
    // Voices are appended, so the first one-shot is the oldest. With no one-shot to give up, the
    // new sound is dropped.
    const auto oldest = std::ranges::find_if(mVoices, [](const Voice& v) { return v.oneShot; });
    if (oldest == mVoices.end()) return;
    mVoices.erase(oldest);
  }
  Voice voice;
  voice.source = play.source;
  voice.pcm = std::move(pcm);
  // A NaN volume would spread into the whole mixed sum, so non-finite values become silence.
  voice.volume = std::isfinite(play.volume) ? std::max(play.volume, 0.0F) : 0.0F;
  voice.loop = play.loop;
  voice.oneShot = play.oneShot;
  mVoices.push_back(std::move(voice));
}

void AudioMixer::Play(const AudioPlay& play) {
  if (!play.clip) return;
  Start(play, Load(*play.clip));
}

void AudioMixer::Stop(std::uint64_t source) {
  std::erase_if(mVoices, [source](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetVolume(std::uint64_t source, float volume) {
  const float v = std::isfinite(volume) ? std::max(volume, 0.0F) : 0.0F;
  for (Voice& voice : mVoices) {
    if (voice.source == source) voice.volume = v;
  }
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0F);
  for (Voice& voice : mVoices) {
    const PcmClip& pcm = *voice.pcm;
    const std::size_t length = pcm.frames();
    const auto channels = static_cast<std::size_t>(pcm.channels);
    // Clip frames per output frame: 22050 Hz into 44100 gives 0.5, hence the fractional position.
    const double step = static_cast<double>(pcm.frequency) / mOutputRate;
    const auto at = [&](std::size_t frame, std::size_t channel) {
      // Clamping the channel plays a mono clip on both sides; channels past the second are not
      // heard.
      return pcm.samples[frame * channels + std::min(channel, channels - 1)];
    };
    for (std::size_t i = 0; i < frames; ++i) {
      if (voice.position >= static_cast<double>(length)) {
        if (!voice.loop) break;
        // Keeps the overshoot so the loop stays in time: position 100.5 in 100 frames becomes 0.5.
        voice.position = std::fmod(voice.position, static_cast<double>(length));
      }
      const auto index = static_cast<std::size_t>(voice.position);
      const auto t = static_cast<float>(voice.position - static_cast<double>(index));
      // The frame after the last is the first again in a loop, silence otherwise.
      const std::size_t next = index + 1 < length ? index + 1 : (voice.loop ? 0 : index);
      // On the last frame without a loop both samples are equal, so the fade alone lowers the
      // level: t = 0.25 leaves 0.75.
      const float fade = index + 1 < length || voice.loop ? 1.0F : 1.0F - t;
      for (std::size_t c = 0; c < 2; ++c) {
        const float a = at(index, c);
        const float b = at(next, c);
        out[i * 2 + c] += (a + (b - a) * t) * fade * voice.volume;
      }
      voice.position += step;
    }
  }
  std::erase_if(mVoices, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.pcm->frames()); });
  // Clamped only after summing: 0.8 + 0.7 - 0.6 gives 0.9, while clamping after each voice would
  // give 0.4.
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0F, 1.0F);
}

}  // namespace engine
