#pragma once
// What a renderer draws for a scene object: one plain primitive shape in a
// flat colour. The shape is centred on the object's origin and spans `size`
// (full extents, in the object's own space, before its transform's scale),
// so unequal extents stretch it (a sphere becomes an ellipsoid).
//
// Game models attach one next to whatever describes them, so any host with
// a renderer shows them without knowing the game's own types.

#include <span>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace engine {

enum class PrimitiveKind { Sphere, Box, Cylinder, Capsule, Quad };
std::string_view EnumName(PrimitiveKind kind);
std::span<const PrimitiveKind> EnumMembers(PrimitiveKind);

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  PrimitiveKind primitive = PrimitiveKind::Box;
  ui::Color color = ui::Color::White();
  // Full extents in the object's own space. Cylinders and capsules stand
  // along Y; a quad lies in the XY plane facing -Z (towards a default camera).
  Vector3 size = Vector3::One();
  // Off hides the shape without disabling the component's other duties.
  bool visible = true;

  // Drawn at all: visible, enabled, on an active object, not fully transparent.
  bool IsDrawn() const;
};

}  // namespace engine
