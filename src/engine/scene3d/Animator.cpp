/*
 * Runs a state machine in which each state plays one clip. Step either takes one transition whose
 * trigger is set or advances the current state's time, then Apply writes the pose. States refer to
 * each other by name and are looked up at each use, so transitions may be added before the states
 * they lead to.
 */
#include "engine/scene3d/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void Animator::AddState(std::string name, ClipRef clip, float stateSpeed, std::string then) {
  State state{std::move(name), std::move(clip), stateSpeed, std::move(then)};
  const auto it = std::find_if(mStates.begin(), mStates.end(), [&](const State& s) { return s.name == state.name; });
  if (it != mStates.end()) {
    *it = std::move(state);
  } else {
    mStates.push_back(std::move(state));
  }
  // Set before the first enable too, so currentState() has a value as soon as one state exists.
  if (mEntry.empty()) mEntry = mStates.front().name;
  if (mCurrent.empty()) mCurrent = mEntry;
}

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  mTransitions.push_back({std::move(from), std::move(trigger), std::move(to)});
}

bool Animator::SetEntryState(std::string_view name) {
  if (Find(name) == nullptr) return false;
  mEntry = name;
  return true;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::SetTrigger(std::string_view name) {
  const bool known =
      std::any_of(mTransitions.begin(), mTransitions.end(), [&](const Transition& t) { return t.trigger == name; });
  if (!known) {
    Log::Warning(Format("Animator: parameter '{0}' does not exist", name));
    return;
  }
  // Kept once however often it is set, so one transition uses it up.
  if (!IsTriggerSet(name)) mTriggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(mTriggers, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(mTriggers.begin(), mTriggers.end(), name) != mTriggers.end();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const State* s = Find(state);
  if (s == nullptr || (layer != 0 && layer != -1)) {
    Log::Warning(Format("Animator: state '{0}' could not be found in layer {1}", state, layer));
    return;
  }
  Enter(s->name, normalizedTime * (s->clip ? s->clip->length() : 0.0F));
  Apply();
}

float Animator::normalizedTime() const {
  const State* s = Find(mCurrent);
  if (s == nullptr || !s->clip || !(s->clip->length() > 0)) return 0;
  return mTime / s->clip->length();
}

void Animator::Step(float seconds) {
  if (Find(mCurrent) == nullptr) return;
  // A transition of the current state before one from any state.
  const Transition* fired = nullptr;
  for (const bool fromAny : {false, true}) {
    for (const Transition& t : mTransitions) {
      // A transition to an unknown state is passed over and its trigger stays set. Within each
      // pass the one added first wins.
      if ((fromAny ? t.from.empty() : t.from == mCurrent) && IsTriggerSet(t.trigger) && Find(t.to) != nullptr) {
        fired = &t;
        break;
      }
    }
    if (fired != nullptr) break;
  }
  if (fired != nullptr) {
    ResetTrigger(fired->trigger);
    // The new state starts at 0 and `seconds` is not added, so this step shows its first pose.
    Enter(fired->to, 0);
  } else {
    const State* s = Find(mCurrent);
    mTime += seconds * speed * s->speed;
    // With length 1, a time of 0.9 and an advance of 0.3, the time becomes 1.2 and the next state
    // starts at 0.2. Only one such move happens per step, even if the rest outlasts the next clip.
    if (s->clip && s->clip->wrapMode() == WrapMode::Once && !s->then.empty() && mTime >= s->clip->length() &&
        Find(s->then) != nullptr) {
      // Carry the time past the end into the next state.
      const float over = mTime - s->clip->length();
      Enter(s->then, over);
    }
  }
  Apply();
}

void Animator::OnEnable() {
  mTriggers.clear();
  if (!mEntry.empty()) Enter(mEntry, 0);
  // Poses the object at once instead of waiting for the first Update.
  Apply();
}

void Animator::Update() { Step(static_cast<float>(Time::deltaTime())); }

const Animator::State* Animator::Find(std::string_view name) const {
  for (const State& s : mStates) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void Animator::Enter(const std::string& name, float time) {
  mCurrent = name;
  mTime = time;
}

void Animator::Apply() {
  const State* s = Find(mCurrent);
  if (s == nullptr || !s->clip) return;
  // Only the sampled time is wrapped; mTime runs on, which lets normalizedTime() pass 1.
  s->clip->SampleAt(transform(), s->clip->WrapTime(mTime));
}

}  // namespace engine
