/*
 * Maps a component to the kind of drawing it needs. Of looks up the component's dynamic type in a
 * map and runs the chain of casts in Classify only for a type it has not met, storing the answer
 * for later calls.
 */
#include "render/ComponentKinds.h"

#include <typeinfo>

#include "engine/Component.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleEffect.h"
#include "engine/scene3d/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace pinloop::render {

namespace {

// The casts also match derived classes, and the first match wins, so the order decides for a type
// that fits several tests.
DrawnKind Classify(const engine::Component& c) {
  if (dynamic_cast<const engine::MeshRenderer*>(&c) != nullptr) return DrawnKind::Mesh;
  if (dynamic_cast<const engine::ui::Image*>(&c) != nullptr) return DrawnKind::Image;
  if (dynamic_cast<const engine::ui::Text*>(&c) != nullptr) return DrawnKind::Text;
  if (dynamic_cast<const engine::ui::RawImage*>(&c) != nullptr) return DrawnKind::RawImage;
  if (dynamic_cast<const engine::ui::Canvas*>(&c) != nullptr) return DrawnKind::Canvas;
  if (dynamic_cast<const engine::ui::RectMask*>(&c) != nullptr) return DrawnKind::RectMask;
  if (dynamic_cast<const engine::Camera*>(&c) != nullptr) return DrawnKind::Camera;
  if (dynamic_cast<const engine::ParticleEffect*>(&c) != nullptr) return DrawnKind::Particles;
  if (dynamic_cast<const engine::TrailRenderer*>(&c) != nullptr) return DrawnKind::Trail;
  return DrawnKind::Other;
}

}  // namespace

DrawnKind ComponentKinds::Of(const engine::Component& component) {
  // typeid on a reference to a polymorphic object names its actual class, so each subclass gets
  // its own entry.
  const std::type_index type(typeid(component));
  if (const auto found = mKinds.find(type); found != mKinds.end()) return found->second;
  const DrawnKind kind = Classify(component);
  // Other is stored too, which spares undrawn types the full chain next time.
  mKinds.emplace(type, kind);
  return kind;
}

}  // namespace pinloop::render
