#pragma once
// Tweens: a value of a scene object (position, scale, rotation, an alpha...)
// driven from where it is to a given end over a duration, with an ease,
// a delay, loops and callbacks.
//
// Life of a tween: created by one of the Tween... functions below, it waits
// out its delay, then takes its start value from the target (so a delayed
// tween starts from wherever the target is by then), plays, applies its
// exact end value on its last step, runs OnComplete and is gone. A Tween is
// a handle: it can be kept, copied and tested after its tween is gone (then
// every operation on it does nothing and IsActive() is false).
//
// Stepping: all tweens advance in one pass per frame at the engine's tween
// stage, in the order they were created, by Time::deltaTime() (game time,
// the default) or Time::unscaledDeltaTime() (SetUpdate(true)). A tween
// created before the pass advances in that frame's pass; one created during
// the pass (by a callback) first advances in the next frame's. A zero
// duration tween completes on its first step, endless loops or not. Time is
// summed in double precision and an end closer than 1e-7 s counts as
// reached, so 30 frames of 1/60 s end a 0.5 s tween. The default ease is
// kDefaultEase (OutQuad).
//
// Tweens are scene state: engine::ResetAll drops them all without running
// any callback.
//
// Targets: a tween on a transform is bound to its scene object; a tween with
// a target (SetTarget, TweenFade on a component) is bound to that object.
// Once the object is destroyed the tween is killed silently on its next step
// or control call: the target is never touched, OnComplete does not run.
// Tweens of plain getter/setter pairs have no target unless given one.
//
// Callbacks may create, kill or control any tweens, their own included.

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TweenPath.h"

namespace engine {

class Transform;

enum class LoopType {
  Restart,      // each loop from the start to the end
  Yoyo,         // forwards, then backwards, ...
  Incremental,  // each loop starts where the previous one ended
};
std::string_view EnumName(LoopType type);
std::span<const LoopType> EnumMembers(LoopType);

enum class RotateMode {
  Fast,       // the shorter way from the start rotation to the end rotation
  Beyond360,  // the Euler angles themselves are interpolated: 0 to 360 is a full turn
};
std::string_view EnumName(RotateMode mode);
std::span<const RotateMode> EnumMembers(RotateMode);

struct PathOptions {
  PathType type = PathType::Linear;
  int resolution = 10;        // samples per segment for constant speed on curves
  bool orientToPath = false;  // turn the target to face along the path
};

class Tween {
 public:
  Tween() = default;  // names no tween

  // Settings, chainable. Delay, loops and relative apply while the tween has
  // not begun (before its first step after the delay, so: right after
  // creating it); the others at any time.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // true: unscaled time, unaffected by the time scale (interface animations).
  Tween& SetUpdate(bool unscaled);
  // Number of loops in all (1 = play once); -1 loops until killed.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is taken as an offset from the start value ("by" tweens).
  Tween& SetRelative(bool relative = true);
  // Binds the tween to an object: KillTweens(object) finds it, and it is
  // killed silently once the object is destroyed. For a component, killing
  // the tweens of its scene object kills it as well. A transform tween stays
  // bound to its scene object too.
  Tween& SetTarget(const Object* target);
  // Runs once, after the end value is applied, when the tween completes by
  // playing to its end or by Kill(true).
  Tween& OnComplete(std::function<void()> action);
  // Runs after every step that applied a value.
  Tween& OnUpdate(std::function<void()> action);

  // Control.
  void Pause();
  void Play();
  void Resume() { Play(); }
  // Back to the start values and playing again; with includeDelay the delay
  // is waited again.
  void Restart(bool includeDelay = true);
  // Back to the start values (when it has begun) and paused.
  void Rewind();
  // Without complete: stops where it is, no OnComplete. With complete: the
  // final value is applied (for endless loops, the end of the current loop)
  // and OnComplete runs.
  void Kill(bool complete = false);

  bool IsActive() const;
  // Active and not paused (it may still be waiting out its delay).
  bool IsPlaying() const;
  // Seconds played since the delay ended, over all loops; 0 when gone.
  double Elapsed() const;
  // Loops played to their end; 0 when gone.
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween& a, const Tween& b) = default;

 private:
  friend struct TweenAccess;
  Tween(std::uint32_t slot, std::uint64_t serial) : mSlot(slot), mSerial(serial) {}
  std::uint32_t mSlot = 0;
  std::uint64_t mSerial = 0;  // unique in the process; 0 for no tween
};

// Transform tweens.
Tween TweenMove(Transform& target, Vector3 to, double duration);
Tween TweenLocalMove(Transform& target, Vector3 to, double duration);
Tween TweenLocalMoveX(Transform& target, float to, double duration);
Tween TweenLocalMoveY(Transform& target, float to, double duration);
Tween TweenScale(Transform& target, float to, double duration);  // uniform local scale
Tween TweenScale(Transform& target, Vector3 to, double duration);
Tween TweenRotate(Transform& target, Vector3 eulerTo, double duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& target, Vector3 eulerTo, double duration, RotateMode mode = RotateMode::Fast);
Tween TweenRotateQuaternion(Transform& target, Quaternion to, double duration);
Tween TweenLocalRotateQuaternion(Transform& target, Quaternion to, double duration);
// From the target's position through every point. Relative: the points are
// offsets from the start position. Incremental loops move on by the
// distance from the start to the last point each loop.
Tween TweenMovePath(Transform& target, std::vector<Vector3> points, double duration, PathOptions options = {});
Tween TweenLocalMovePath(Transform& target, std::vector<Vector3> points, double duration,
                         PathOptions options = {});
// Shakes the position around where it starts and lands back there: about
// `vibrato` moves per second, each up to `strength` away, each turning up to
// `randomness` degrees from the reverse of the previous one; fadeOut makes
// them smaller towards the end. Draws from the global random generator when
// it begins. Linear unless given another ease.
Tween TweenShakePosition(Transform& target, double duration, float strength = 1, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fadeOut = true);

// Value tweens: the start value is read with the getter when the tween
// begins; every step writes with the setter.
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, double duration);
Tween TweenVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                   double duration);
// From a given start: onValue receives each value.
Tween TweenValue(float from, float to, double duration, std::function<void(float)> onValue);
Tween TweenValue(Vector3 from, Vector3 to, double duration, std::function<void(Vector3)> onValue);

// Fades anything with `float alpha()` and `SetAlpha(float)` (an image) or a
// public float `alpha` (a canvas group). An engine object (a component)
// becomes the tween's target, so the tween dies with it; anything else must
// outlive the tween or have its tween killed first.
template <typename T>
concept AlphaAccessors = requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <typename T>
concept AlphaField = std::is_member_object_pointer_v<decltype(&T::alpha)> && requires(T& t) { t.alpha = 0.0F; };

template <typename T>
  requires AlphaAccessors<T> || AlphaField<T>
Tween TweenFade(T& target, float to, double duration) {
  T* object = &target;
  Tween tween;
  if constexpr (AlphaAccessors<T>) {
    tween = TweenFloat([object] { return static_cast<float>(object->alpha()); },
                       [object](float alpha) { object->SetAlpha(alpha); }, to, duration);
  } else {
    tween = TweenFloat([object] { return static_cast<float>(object->alpha); },
                       [object](float alpha) { object->alpha = alpha; }, to, duration);
  }
  if constexpr (std::is_base_of_v<Object, T>) tween.SetTarget(object);
  return tween;
}

// By target: the tweens bound to that object (for a scene object, also those
// bound to its components). Each returns how many tweens it affected.
int KillTweens(const Object* target, bool complete = false);
int KillTweens(const Transform& target, bool complete = false);
int PauseTweens(const Object* target);
int PlayTweens(const Object* target);
bool IsTweening(const Object* target);

int KillAllTweens(bool complete = false);
// Tweens not yet gone, paused ones included.
int ActiveTweenCount();

// The frame pass, registered with the engine's tween stage when the first
// tween is created; exposed for benchmarks.
void StepTweens(double deltaTime, double unscaledDeltaTime);

}  // namespace engine
