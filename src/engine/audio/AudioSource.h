#pragma once
// Plays clips on its scene object through the audio output. Playing ends
// after the clip's length in unscaled time (a looping clip plays until
// stopped); one-shots overlap and do not change the clip. A source that is
// disabled, deactivated or destroyed stops its sounds.

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioClipRef clip;
  bool loop = false;
  // Plays the clip whenever the object becomes active.
  bool playOnAwake = false;

  float volume() const { return mVolume; }
  // Clamped into [0, 1]; reaches the sounds already playing.
  void SetVolume(float volume);
  bool mute() const { return mMute; }
  void SetMute(bool mute);

  // The clip from its start, ending what the source played before (its
  // one-shots included). Nothing without a clip.
  void Play();
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
  void Stop();

  // The clip or a one-shot is still sounding.
  bool isPlaying() const;
  // Seconds into the clip (0 when it does not play).
  double time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const { return mMute ? 0.0F : mVolume; }
  void Forget();

  float mVolume = 1;
  bool mMute = false;
  bool mPlaying = false;
  double mStart = 0;
  double mLength = 0;
  bool mLooping = false;
  std::vector<double> mOneShotEnds;  // unscaled times
};

}  // namespace engine
