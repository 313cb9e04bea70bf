#pragma once
// How a scene object looks, in plain terms a renderer can draw later: a
// primitive shape, a colour and a size. Models of worlds, tracks, pins,
// skins and runners carry one each, so levels, skins and worlds tell apart
// by colour and size without any mesh asset.

#include <span>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace pinloop {

enum class LookPrimitive { Sphere, Box, Cylinder, Capsule };
std::string_view EnumName(LookPrimitive value);
std::span<const LookPrimitive> EnumMembers(LookPrimitive);

// Linear RGBA, each channel 0..1.
struct LookColor {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(LookColor, LookColor) = default;
};

class ModelLook : public engine::ComponentOf<ModelLook> {
 public:
  LookPrimitive mPrimitive = LookPrimitive::Box;
  LookColor mColor;
  // Full extents in the object's own space, before its transform scale.
  engine::Vector3 mSize = engine::Vector3::One();
};

}  // namespace pinloop
