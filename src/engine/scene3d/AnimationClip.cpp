#include "engine/scene3d/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

namespace {
constexpr std::array kWrapModes{WrapMode::Once, WrapMode::Loop, WrapMode::PingPong};
constexpr std::array kProperties{AnimatedProperty::LocalPosition, AnimatedProperty::LocalEuler,
                                 AnimatedProperty::LocalScale};

// Never reset: a stamp names one state of one clip for the whole process.
std::uint64_t gLastClipStamp = 0;
}  // namespace

std::string_view EnumName(WrapMode mode) {
  switch (mode) {
    case WrapMode::Once: return "Once";
    case WrapMode::Loop: return "Loop";
    case WrapMode::PingPong: return "PingPong";
  }
  return "";
}
std::span<const WrapMode> EnumMembers(WrapMode) { return kWrapModes; }

std::string_view EnumName(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::LocalPosition: return "LocalPosition";
    case AnimatedProperty::LocalEuler: return "LocalEuler";
    case AnimatedProperty::LocalScale: return "LocalScale";
  }
  return "";
}
std::span<const AnimatedProperty> EnumMembers(AnimatedProperty) { return kProperties; }

namespace {
// Keys not empty. Inline: a playing clip evaluates its curves every frame.
[[gnu::always_inline]] inline Vector3 EvaluateKeys(const std::vector<Keyframe>& keys, float time) {
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key after `time`; there is one before it, as time is inside the range.
  // Clips have a handful of keys: a forward walk beats the binary search.
  auto next = keys.begin() + 1;
  while (!(time < next->time)) ++next;
  const auto prev = next - 1;
  const float span = next->time - prev->time;
  if (span <= 0) return next->value;
  return Lerp(prev->value, next->value, (time - prev->time) / span);
}
}  // namespace

Vector3 AnimationCurve::Evaluate(float time) const { return keys.empty() ? Vector3{} : EvaluateKeys(keys, time); }

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : mName(std::move(name)), mLength(length > 0 ? length : 0), mWrapMode(wrapMode), mStamp(++gLastClipStamp) {}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  mStamp = ++gLastClipStamp;
  for (AnimationCurve& curve : mCurves) {
    if (curve.path == path && curve.property == property) {
      curve.keys = std::move(keys);
      return *this;
    }
  }
  mCurves.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

float AnimationClip::WrapRepeating(float time, float length, WrapMode mode) {
  if (mode == WrapMode::PingPong) {
    const float t = std::fmod(std::abs(time), 2 * length);
    return t > length ? 2 * length - t : t;
  }
  float t = std::fmod(time, length);
  if (t < 0) t += length;
  // A whole number of cycles shows the end pose, not the start.
  if (t == 0 && time > 0) t = length;
  return t;
}

// Inline: a playing clip applies its curves every frame.
inline void AnimationClip::Apply(const AnimationCurve& curve, Transform& target, float clipTime) const {
  if (curve.keys.empty()) return;
  const Vector3 value = EvaluateKeys(curve.keys, clipTime);
  switch (curve.property) {
    case AnimatedProperty::LocalPosition: target.SetLocalPosition(value); break;
    case AnimatedProperty::LocalEuler: target.SetLocalEulerAngles(value); break;
    case AnimatedProperty::LocalScale: target.SetLocalScale(value); break;
  }
}

void AnimationClip::SampleAt(Transform& root, float clipTime) const {
  for (const AnimationCurve& curve : mCurves) {
    Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
    if (target != nullptr) Apply(curve, *target, clipTime);
  }
}

// The walk of Transform::Find, noting every object it looks among the children of.
void AnimationClip::FindTargets(Transform& root, ClipTargets& targets) const {
  targets.mClipStamp = mStamp;
  targets.mRoot = &root;
  targets.mTargets.clear();
  targets.mLookedIn.clear();
  const auto lookIn = [&targets](const Transform& node) {
    for (const ClipTargets::LookedIn& l : targets.mLookedIn) {
      if (l.node == &node) return;
    }
    targets.mLookedIn.push_back({&node, 0});
  };
  for (const AnimationCurve& curve : mCurves) {
    if (curve.path.empty()) {
      targets.mTargets.push_back(&root);
      continue;
    }
    Transform* at = &root;
    std::string_view path = curve.path;
    Transform* found = nullptr;
    while (at != nullptr) {
      lookIn(*at);
      const std::size_t slash = path.find('/');
      Transform* next = at->Find(path.substr(0, slash));
      if (next == nullptr || slash == std::string_view::npos) {
        found = next;
        break;
      }
      at = next;
      path.remove_prefix(slash + 1);
    }
    targets.mTargets.push_back(found);
  }
}

void AnimationClip::SampleAt(Transform& root, float clipTime, ClipTargets& targets) const {
  bool kept = targets.mClipStamp == mStamp && targets.mRoot == &root;
  for (const ClipTargets::LookedIn& l : targets.mLookedIn) {
    if (!kept) break;
    kept = l.node->childrenVersion() == l.children;
  }
  if (!kept) FindTargets(root, targets);
  Transform* const* target = targets.mTargets.data();
  for (const AnimationCurve& curve : mCurves) {
    if (*target != nullptr) Apply(curve, **target, clipTime);
    ++target;
  }
  // Taken after the writes, which move the versions of the targets' parents themselves.
  for (ClipTargets::LookedIn& l : targets.mLookedIn) l.children = l.node->childrenVersion();
}

}  // namespace engine
