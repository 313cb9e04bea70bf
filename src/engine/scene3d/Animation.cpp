/*
 * Keeps a list of named clip states and plays at most one of them on the object. Update and Step
 * both go through Advance, which moves the playing state's time and has the clip write its pose to
 * the transform; Play and Stop change only flags and times. The default clip is cached as an index
 * into the list, so whatever changes the list or the default name must run KeepDefault afterwards.
 * Pointers returned by GetState or current point into that list and may dangle once clips are
 * added or removed.
 */
#include "engine/scene3d/Animation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

float AnimationState::normalizedTime() const { return length() > 0 ? time / length() : 0.0F; }

void Animation::AddClip(ClipRef clip, std::string name) {
  // AnimationState reads the clip's wrap mode as it is built and later uses the clip untested, so
  // a null must never enter the list.
  if (!clip) return;
  if (name.empty()) name = clip->name();
  // Replacing the whole state also resets its time, speed, wrap mode and playing flag, so a clip
  // replaced while playing stops.
  if (AnimationState* existing = GetState(name)) {
    *existing = AnimationState(name, std::move(clip));
  } else {
    mStates.emplace_back(name, std::move(clip));
  }
  if (mDefault.empty()) mDefault = name;
  KeepDefault();
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(mStates, [&](const AnimationState& s) { return s.name() == name; });
  if (mDefault == name) mDefault = mStates.empty() ? std::string{} : mStates.front().name();
  // Needed even when the default survives, because erasing shifts the later states: with A, B, C
  // and default C, removing A moves the index from 2 to 1.
  KeepDefault();
}

void Animation::KeepDefault() {
  mDefaultIndex = -1;
  for (std::size_t i = 0; i < mStates.size(); ++i) {
    if (mStates[i].name() == mDefault) {
      mDefaultIndex = static_cast<int>(i);
      return;
    }
  }
}

AnimationState* Animation::GetState(std::string_view name) {
  for (AnimationState& s : mStates) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
  return const_cast<Animation*>(this)->GetState(name);
}

const AnimationClip* Animation::clip() const {
  const AnimationState* s = const_cast<Animation*>(this)->DefaultState();
  return s != nullptr ? &s->clip() : nullptr;
}

bool Animation::SetDefaultClip(std::string_view name) {
  if (GetState(name) == nullptr) return false;
  mDefault = name;
  KeepDefault();
  return true;
}

bool Animation::Play() { return PlayState(DefaultState()); }

bool Animation::Play(std::string_view name) { return PlayState(GetState(name)); }

// Both Play overloads pass their lookup result here, so a null target is the single failure case.
// The target keeps its time; only the others are rewound.
bool Animation::PlayState(AnimationState* target) {
  if (target == nullptr) return false;
  for (AnimationState& s : mStates) {
    if (&s != target && s.mPlaying) {
      s.mPlaying = false;
      s.time = 0;
    }
  }
  target->mPlaying = true;
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : mStates) {
    s.mPlaying = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->mPlaying = false;
    s->time = 0;
  }
}

void Animation::Rewind() {
  for (AnimationState& s : mStates) s.time = 0;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::isPlaying() const {
  return std::any_of(mStates.begin(), mStates.end(), [](const AnimationState& s) { return s.mPlaying; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s != nullptr && s->mPlaying;
}

AnimationState* Animation::current() {
  for (AnimationState& s : mStates) {
    if (s.mPlaying) return &s;
  }
  return DefaultState();
}

const AnimationState* Animation::current() const { return const_cast<Animation*>(this)->current(); }

float Animation::time() const {
  const AnimationState* s = current();
  return s != nullptr ? s->time : 0.0F;
}

void Animation::SetTime(float seconds) {
  if (AnimationState* s = current()) s->time = seconds;
}

float Animation::speed() const {
  const AnimationState* s = current();
  return s != nullptr ? s->speed : 1.0F;
}

void Animation::SetSpeed(float speed) {
  if (AnimationState* s = current()) s->speed = speed;
}

void Animation::Sample() {
  const AnimationState* s = current();
  if (s == nullptr) return;
  // Wraps a copy of the time; the state itself keeps counting unwrapped.
  s->clip().SampleAt(transform(), AnimationClip::WrapTime(s->time, s->length(), s->wrapMode()), mTargets);
}

// Inline: Update runs it for every playing pin every frame.
[[gnu::always_inline]] inline void Animation::Advance(float seconds) {
  // Play stops every other clip, so the first playing one is the only one.
  AnimationState* s = nullptr;
  for (AnimationState& candidate : mStates) {
    if (candidate.mPlaying) {
      s = &candidate;
      break;
    }
  }
  // Unlike current(), no fallback to the default clip: an idle player leaves the pose alone.
  if (s == nullptr) return;
  s->time += s->speed * seconds;
  if (s->wrapMode() == WrapMode::Once) {
    // Played backwards, a clip ends at 0, so one started at time 0 with a negative speed ends on
    // its first step. Set its time to the length first.
    const bool ended = s->speed >= 0 ? s->time >= s->length() : s->time <= 0;
    if (ended) {
      // Hold the last pose, then stop the way a finished clip does.
      s->time = s->speed >= 0 ? s->length() : 0.0F;
      s->clip().SampleAt(transform(), s->time, mTargets);
      s->mPlaying = false;
      s->time = 0;
      return;
    }
  }
  // What Sample does for current(), which is s while it plays.
  s->clip().SampleAt(transform(), AnimationClip::WrapTime(s->time, s->length(), s->wrapMode()), mTargets);
}

void Animation::Step(float seconds) { Advance(seconds); }

void Animation::OnEnable() {
  if (!playAutomatically || DefaultState() == nullptr) return;
  // Play resumes from the stored time, so without this an object disabled halfway through a clip
  // would go on from there.
  Stop();
  Play();
}

void Animation::Update() { Advance(static_cast<float>(Time::deltaTime())); }

}  // namespace engine
