#pragma once
// A clip player on a scene object. It holds clips by name, each with its own
// play state (time, speed, wrap mode); one clip plays at a time. A playing
// clip advances by game time in the player's Update and its pose is applied
// every frame. A Once clip that reaches its end holds the end pose, stops
// and is rewound, as is any clip that is stopped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/scene3d/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(std::string name, ClipRef clip)
      : mName(std::move(name)), mClip(std::move(clip)), mWrapMode(mClip->wrapMode()) {}

  const std::string& name() const { return mName; }
  const AnimationClip& clip() const { return *mClip; }
  float length() const { return mClip->length(); }

  float time = 0;   // seconds into the clip, before wrapping
  float speed = 1;  // negative plays backwards
  WrapMode wrapMode() const { return mWrapMode; }
  void SetWrapMode(WrapMode mode) { mWrapMode = mode; }
  // time as a fraction of the length (0 for an empty clip).
  float normalizedTime() const;
  void SetNormalizedTime(float fraction) { time = fraction * length(); }

 private:
  friend class Animation;
  std::string mName;
  ClipRef mClip;
  WrapMode mWrapMode;
  bool mPlaying = false;
};

class Animation : public ComponentOf<Animation> {
 public:
  // Plays the default clip from its start whenever the object becomes active.
  bool playAutomatically = true;

  // Under `name`, or the clip's own name when empty; a second clip under a
  // name replaces the first. The first clip added becomes the default.
  void AddClip(ClipRef clip, std::string name = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(mStates.size()); }
  // Null when there is no such clip.
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }

  // The default clip (null when none).
  const AnimationClip* clip() const;
  const std::string& defaultClipName() const { return mDefault; }
  // False (and nothing changes) for an unknown name.
  bool SetDefaultClip(std::string_view name);

  // Starts the clip from its current time; a clip already playing goes on,
  // another one playing is stopped. False for an unknown name or no default.
  bool Play();
  bool Play(std::string_view name);
  // Stops and rewinds every clip / that clip; the pose stays where it is.
  void Stop();
  void Stop(std::string_view name);
  // Time back to 0 for every clip / that clip, playing or not.
  void Rewind();
  void Rewind(std::string_view name);

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The playing clip, else the default one (null when none).
  AnimationState* current();
  const AnimationState* current() const;
  // Time and speed of current(); the setters do nothing without clips.
  float time() const;
  void SetTime(float seconds);
  float speed() const;
  void SetSpeed(float speed);

  // Applies the pose of current() at its time now.
  void Sample();
  // Advances the playing clip by `seconds` and applies its pose (Update
  // does this with the frame's game time).
  void Step(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Found again whenever the clips or the default change: pins ask for the
  // default clip on every pass.
  void KeepDefault();
  AnimationState* DefaultState() { return mDefaultIndex >= 0 ? &mStates[static_cast<std::size_t>(mDefaultIndex)] : nullptr; }
  bool PlayState(AnimationState* target);
  // Step's work, inline in Update.
  void Advance(float seconds);

  std::vector<AnimationState> mStates;
  std::string mDefault;
  int mDefaultIndex = -1;  // of mDefault in mStates
  ClipTargets mTargets;  // of the clip sampled last
};

}  // namespace engine
