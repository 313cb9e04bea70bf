#pragma once
// A small state machine of clips: named states, each playing one clip, with
// transitions fired by named triggers and an optional state to go to when a
// Once clip has played to its end. Enough for a window's open / close motion
// or a pin's pass. One layer; states advance by game time in Update.
//
// A trigger stays set until a transition from the current state uses it (as
// in the usual animator), so a trigger set in any Update of a frame acts in
// the animator's next Update. When the object becomes active the machine
// starts over in its entry state with no triggers set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/scene3d/AnimationClip.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
 public:
  float speed = 1;

  // The first state added is the entry state. `then`: the state that follows
  // when this one's clip ends (Once clips only; empty stays at the end).
  // A state of the same name is replaced.
  void AddState(std::string name, ClipRef clip, float speed = 1, std::string then = {});
  // From `from` (empty: from any state) to `to` when `trigger` is set.
  void AddTransition(std::string from, std::string trigger, std::string to);
  bool SetEntryState(std::string_view name);
  bool HasState(std::string_view name) const;

  // A name no transition uses is refused with a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Switches to the state at once, at a fraction of its clip, and applies
  // the pose. Layer 0 or -1 (the only layer); an unknown state or layer is
  // refused with a warning.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

  // Empty before the first state is added.
  const std::string& currentState() const { return mCurrent; }
  bool IsInState(std::string_view name) const { return mCurrent == name; }
  // Seconds into the current state, and as a fraction of its clip
  // (past 1 once a Once clip has ended).
  float stateTime() const { return mTime; }
  float normalizedTime() const;

  // Advances by `seconds` (Update does this with the frame's game time):
  // a set trigger first switches state, then the state's clip moves on.
  void Step(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    ClipRef clip;
    float speed = 1;
    std::string then;
  };
  struct Transition {
    std::string from;
    std::string trigger;
    std::string to;
  };
  const State* Find(std::string_view name) const;
  void Enter(const std::string& name, float time);
  void Apply();

  std::vector<State> mStates;
  std::vector<Transition> mTransitions;
  std::vector<std::string> mTriggers;
  std::string mEntry;
  std::string mCurrent;
  float mTime = 0;
};

}  // namespace engine
