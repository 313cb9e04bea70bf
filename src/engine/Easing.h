#pragma once
// Easing curves: maps the played fraction of a tween, t in [0, 1], to the
// fraction of the change applied. Every curve gives exactly 0 at t = 0 and
// exactly 1 at t = 1, so a tween starts and lands on its exact values; Back
// and Elastic overshoot in between.

#include <span>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of a tween that was given none: a quick start that settles
// gently, which suits the pop-ins and slides of the interface.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t outside [0, 1] is clamped.
double Evaluate(Ease ease, double t);

std::string_view EnumName(Ease ease);
std::span<const Ease> EnumMembers(Ease);

}  // namespace engine
