/*
 * Gives each primitive shape its name and lists them all.
 */
#include "game/scene/ModelLook.h"

#include <array>

namespace pinloop {

namespace {
// A shape added to LookPrimitive needs an entry here and a case in EnumName, or it is left out of
// the list and has no name.
constexpr std::array kPrimitives{LookPrimitive::Sphere, LookPrimitive::Box, LookPrimitive::Cylinder,
                                 LookPrimitive::Capsule};
}  // namespace

std::string_view EnumName(LookPrimitive value) {
  switch (value) {
    case LookPrimitive::Sphere:
      return "Sphere";
    case LookPrimitive::Box:
      return "Box";
    case LookPrimitive::Cylinder:
      return "Cylinder";
    case LookPrimitive::Capsule:
      return "Capsule";
  }
  return "";
}

std::span<const LookPrimitive> EnumMembers(LookPrimitive) { return kPrimitives; }

}  // namespace pinloop
