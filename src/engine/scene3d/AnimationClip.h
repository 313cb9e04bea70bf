#pragma once
// A keyframed motion of a scene object and, optionally, of named children:
// curves of local position, local Euler rotation and local scale with linear
// interpolation between keys. Clips are built in code by the model factories
// and shared between the copies of a model.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class AnimationClip;
class Transform;

// What happens past the clip's length.
enum class WrapMode {
  Once,      // holds the end; a player stops there
  Loop,      // starts over
  PingPong,  // plays back and forth
};
std::string_view EnumName(WrapMode mode);
std::span<const WrapMode> EnumMembers(WrapMode);

enum class AnimatedProperty { LocalPosition, LocalEuler, LocalScale };
std::string_view EnumName(AnimatedProperty property);
std::span<const AnimatedProperty> EnumMembers(AnimatedProperty);

struct Keyframe {
  float time = 0;
  Vector3 value;
};

struct AnimationCurve {
  // Path of the animated child below the clip's object ("" is the object
  // itself, "a/b" as for Transform::Find).
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // by time

  // The first key before it, the last after it, linear in between. An
  // empty curve gives zero.
  Vector3 Evaluate(float time) const;
};

// What SampleAt found for the curves of one clip below one root, kept while
// every object the paths were looked up in keeps its children as they were
// (its childrenVersion), so a clip playing every frame does not search by
// name every frame.
class ClipTargets {
 private:
  friend class AnimationClip;
  struct LookedIn {
    const Transform* node;
    std::uint64_t children;  // its childrenVersion after the last sample
  };
  std::uint64_t mClipStamp = 0;  // 0: nothing kept
  const Transform* mRoot = nullptr;
  std::vector<Transform*> mTargets;  // by curve; null: not found
  // Parents before their children, so each is known to be there when read.
  std::vector<LookedIn> mLookedIn;
};

class AnimationClip {
 public:
  // A negative or NaN length is taken as 0.
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

  const std::string& name() const { return mName; }
  float length() const { return mLength; }
  WrapMode wrapMode() const { return mWrapMode; }

  // Keys are sorted by time; a second curve for the same path and property
  // replaces the first.
  AnimationClip& AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
  AnimationClip& Position(std::vector<Keyframe> keys, std::string path = {}) {
    return AddCurve(std::move(path), AnimatedProperty::LocalPosition, std::move(keys));
  }
  AnimationClip& Euler(std::vector<Keyframe> keys, std::string path = {}) {
    return AddCurve(std::move(path), AnimatedProperty::LocalEuler, std::move(keys));
  }
  AnimationClip& Scale(std::vector<Keyframe> keys, std::string path = {}) {
    return AddCurve(std::move(path), AnimatedProperty::LocalScale, std::move(keys));
  }
  const std::vector<AnimationCurve>& curves() const { return mCurves; }

  // Player time to clip time by a wrap mode: Once clamps into [0, length];
  // Loop keeps a positive time in (0, length], so the end of a cycle shows
  // the end pose; PingPong runs back from length to 0 and forth again.
  // Inline: a playing clip wraps its time every frame.
  static float WrapTime(float time, float length, WrapMode mode) {
    if (!(length > 0) || !std::isfinite(time)) return 0;
    if (mode == WrapMode::Once) return std::clamp(time, 0.0F, length);
    return WrapRepeating(time, length, mode);
  }
  float WrapTime(float time) const { return WrapTime(time, mLength, mWrapMode); }

  // Applies the pose at a clip time (already wrapped) to `root` and its
  // animated children; children that are not found are left out.
  void SampleAt(Transform& root, float clipTime) const;
  // The same, with the children found kept in `targets` for the next call.
  void SampleAt(Transform& root, float clipTime, ClipTargets& targets) const;

 private:
  // Loop and PingPong, for a finite time and a positive length.
  static float WrapRepeating(float time, float length, WrapMode mode);
  void Apply(const AnimationCurve& curve, Transform& target, float clipTime) const;
  void FindTargets(Transform& root, ClipTargets& targets) const;
  std::string mName;
  float mLength;
  WrapMode mWrapMode;
  std::vector<AnimationCurve> mCurves;
  // Unique to this clip's curves as they are: a new one for every change, never reused.
  std::uint64_t mStamp;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
