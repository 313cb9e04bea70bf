/*
 * Keeps a clock-based record of what one source plays and forwards the sounds to the shared audio
 * output under the source's instance id. Whether anything still sounds is worked out from start
 * times and clip lengths against unscaled time, not asked of the output. Volume changes and Stop
 * reach the output only while that record says something is playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  // A NaN would pass through the clamp unchanged, so it is turned into silence first.
  mVolume = std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F);
  if (isPlaying()) Audio::Output().SetVolume(GetInstanceId(), EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  if (mMute == mute) return;
  mMute = mute;
  if (isPlaying()) Audio::Output().SetVolume(GetInstanceId(), EffectiveVolume());
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  // Has to come before the fields below are set, because its Forget would wipe them.
  Stop();
  mPlaying = true;
  mStart = Time::unscaledTime();
  // Length and looping are copied, so a later change of clip or loop leaves the timing of this
  // playback alone.
  mLength = clip->length;
  mLooping = loop;
  Audio::Output().Play({GetInstanceId(), clip, EffectiveVolume(), loop, false});
}

void AudioSource::PlayOneShot(const AudioClipRef& shot, float volumeScale) {
  if (!shot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  const double now = Time::unscaledTime();
  // Ended shots are dropped on each new one, which keeps the list from growing with every shot.
  std::erase_if(mOneShotEnds, [now](double end) { return end <= now; });
  mOneShotEnds.push_back(now + shot->length);
  const float scale = std::isnan(volumeScale) ? 0.0F : std::max(volumeScale, 0.0F);
  Audio::Output().Play({GetInstanceId(), shot, EffectiveVolume() * scale, false, true});
}

void AudioSource::Stop() {
  // Asked before Forget, which clears the times that isPlaying reads.
  if (isPlaying()) Audio::Output().Stop(GetInstanceId());
  Forget();
}

bool AudioSource::isPlaying() const {
  const double now = Time::unscaledTime();
  if (mPlaying && (mLooping || now - mStart < mLength)) return true;
  return std::any_of(mOneShotEnds.begin(), mOneShotEnds.end(), [now](double end) { return end > now; });
}

double AudioSource::time() const {
  if (!mPlaying) return 0;
  const double elapsed = Time::unscaledTime() - mStart;
  // At 2.5 seconds into a looping 1-second clip this gives 0.5; a length of 0 would make fmod
  // return NaN.
  if (mLooping) return mLength > 0 ? std::fmod(elapsed, mLength) : 0.0;
  return elapsed < mLength ? elapsed : 0.0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Forget() {
  mPlaying = false;
  mLooping = false;
  mOneShotEnds.clear();
}

}  // namespace engine
