/*
 * Gives each primitive kind a printable name, lists the kinds, and decides whether a renderer's
 * shape is to be drawn at all.
 */
#include "engine/scene3d/MeshRenderer.h"

#include <array>

#include "engine/GameObject.h"

namespace engine {

namespace {
constexpr std::array kPrimitiveKinds{PrimitiveKind::Sphere, PrimitiveKind::Box, PrimitiveKind::Cylinder,
                                     PrimitiveKind::Capsule, PrimitiveKind::Quad};
}  // namespace

std::string_view EnumName(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::Sphere: return "Sphere";
    case PrimitiveKind::Box: return "Box";
    case PrimitiveKind::Cylinder: return "Cylinder";
    case PrimitiveKind::Capsule: return "Capsule";
    case PrimitiveKind::Quad: return "Quad";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn about a kind without a name.
  return "";
}
std::span<const PrimitiveKind> EnumMembers(PrimitiveKind) { return kPrimitiveKinds; }

bool MeshRenderer::IsDrawn() const { return visible && color.a > 0 && isActiveAndEnabled(); }

}  // namespace engine
