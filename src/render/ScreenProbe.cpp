/*
 * Predicts on the CPU which colour a screen pixel gets and which mesh or widget shows there. The
 * constructor gathers the scene once and keeps each camera's draws with their inverse matrices,
 * plus two lists of interface shapes. At then replays the paint order for one point: first clear,
 * backdrop, the cameras in turn, overlay. 3D shapes are tested by moving the ray into their unit
 * space and solving there, not by building triangles. Where the outcome hangs on something not
 * modelled, such as glyphs, blurred texels or translucent shapes, the result is marked as not
 * certain.
 */
#include "render/ScreenProbe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "render/FillShape.h"
#include "render/Lighting.h"
#include "render/SpriteArt.h"
#include "render/SpriteColor.h"

namespace pinloop::render {

namespace {

using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Color;

// Stands for no hit: every finite distance compares as nearer, so searches can start from it.
constexpr float kNone = std::numeric_limits<float>::infinity();

// The picture's colour at a point of its unit square (y up), as the
// renderer's linear filter gives it where the picture is flat; nullopt
// where neighbouring texels differ (an edge the filter blurs).
std::optional<Color> FlatTexel(const RgbaImage& picture, Vector2 unit) {
  const int x = static_cast<int>(std::floor(unit.x * static_cast<float>(picture.width)));
  // Rows are counted from the top while unit.y runs up, hence the flip: with 4 rows, unit.y 0.9
  // gives floor(0.4), row 0.
  const int y = static_cast<int>(std::floor((1 - unit.y) * static_cast<float>(picture.height)));
  auto texel = [&](int tx, int ty) {
    // Clamping repeats the border texels, for neighbours beyond the edge and for unit.x of exactly
    // 1, which lands one past the last column.
    tx = std::clamp(tx, 0, picture.width - 1);
    ty = std::clamp(ty, 0, picture.height - 1);
    const std::size_t i = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(picture.width) +
                           static_cast<std::size_t>(tx)) * 4;
    return std::array<std::uint8_t, 4>{picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2],
                                       picture.pixels[i + 3]};
  };
  const auto centre = texel(x, y);
  // A linear filter mixes the nearest texels, so a 5 by 5 block of equal ones leaves a margin
  // around what it reads. The comparison is exact and includes alpha.
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (texel(x + dx, y + dy) != centre) return std::nullopt;
    }
  }
  return Color{static_cast<float>(centre[0]) / 255, static_cast<float>(centre[1]) / 255,
               static_cast<float>(centre[2]) / 255, static_cast<float>(centre[3]) / 255};
}


// The nearest hit so far. t counts lengths of the ray's direction vector, which need not be 1, and
// the normal is not normalised either.
struct Hit {
  float t = kNone;
  Vector3 normal;  // in the unit shape's space
};

void Keep(Hit& best, float t, Vector3 normal) {
  // Drops hits at or behind the ray's start. Callers can offer candidates in any order, as only a
  // strictly nearer one replaces the best.
  if (t > 0 && t < best.t) best = {t, normal};
}

// The two roots of a t² + b t + c = 0, when real.
bool Roots(float a, float b, float c, float& t0, float& t1) {
  // For a tube this is a ray parallel to its axis, which would divide by zero; the caps or end
  // spheres catch such a ray.
  if (std::fabs(a) < 1e-12F) return false;
  const float disc = b * b - 4 * a * c;
  if (disc < 0) return false;
  const float s = std::sqrt(disc);
  t0 = (-b - s) / (2 * a);
  t1 = (-b + s) / (2 * a);
  return true;
}

void HitSphere(Vector3 o, Vector3 d, Vector3 centre, float radius, Hit& best, float yMin, float yMax) {
  const Vector3 oc = o - centre;
  float t0 = 0;
  float t1 = 0;
  // Example: from z -2 along +z at a sphere of radius 0.5 about the origin, a = 1, b = -4 and c =
  // 3.75, so the roots are 1.5 and 2.5.
  if (!Roots(engine::Dot(d, d), 2 * engine::Dot(oc, d), engine::Dot(oc, oc) - radius * radius, t0, t1)) return;
  for (const float t : {t0, t1}) {
    const Vector3 p = o + d * t;
    // Both roots are tried, since the nearer may fall outside the height band while the farther
    // lies within it.
    if (p.y >= yMin && p.y <= yMax) Keep(best, t, p - centre);
  }
}

// Radius 0.5 about the Y axis, between the heights.
void HitTube(Vector3 o, Vector3 d, float yMin, float yMax, Hit& best) {
  float t0 = 0;
  float t1 = 0;
  if (!Roots(d.x * d.x + d.z * d.z, 2 * (o.x * d.x + o.z * d.z), o.x * o.x + o.z * o.z - 0.25F, t0, t1)) return;
  for (const float t : {t0, t1}) {
    const Vector3 p = o + d * t;
    if (p.y >= yMin && p.y <= yMax) Keep(best, t, {p.x, 0, p.z});
  }
}

void HitCap(Vector3 o, Vector3 d, float y, Hit& best) {
  if (std::fabs(d.y) < 1e-12F) return;
  const float t = (y - o.y) / d.y;
  const Vector3 p = o + d * t;
  if (p.x * p.x + p.z * p.z <= 0.25F) Keep(best, t, {0, y > 0 ? 1.0F : -1.0F, 0});
}

void HitBox(Vector3 o, Vector3 d, Hit& best) {
  const float os[3] = {o.x, o.y, o.z};
  const float ds[3] = {d.x, d.y, d.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(ds[axis]) < 1e-12F) continue;
    for (const float side : {-0.5F, 0.5F}) {
      const float t = (side - os[axis]) / ds[axis];
      const Vector3 p = o + d * t;
      const float ps[3] = {p.x, p.y, p.z};
      bool inside = true;
      // The point is on the face's plane by construction, so only the other two coordinates are
      // checked; testing its own axis could fail by rounding.
      for (int other = 0; other < 3; ++other) inside = inside && (other == axis || std::fabs(ps[other]) <= 0.5F);
      if (!inside) continue;
      Vector3 n{};
      if (axis == 0) n.x = side * 2;
      else if (axis == 1) n.y = side * 2;
      else n.z = side * 2;
      Keep(best, t, n);
    }
  }
}

// The unit shapes of Primitives.h: 1 across; the capsule 2 tall.
Hit HitUnit(engine::PrimitiveKind kind, Vector3 o, Vector3 d) {
  Hit best;
  switch (kind) {
    case engine::PrimitiveKind::Sphere: HitSphere(o, d, Vector3::Zero(), 0.5F, best, -kNone, kNone); break;
    case engine::PrimitiveKind::Box: HitBox(o, d, best); break;
    case engine::PrimitiveKind::Cylinder:
      HitTube(o, d, -0.5F, 0.5F, best);
      HitCap(o, d, 0.5F, best);
      HitCap(o, d, -0.5F, best);
      break;
    case engine::PrimitiveKind::Capsule:
      // The end spheres are centred on the tube's ends, so the shape spans -1 to 1 in height.
      // Their bands cut off the halves that would lie inside the tube.
      HitTube(o, d, -0.5F, 0.5F, best);
      HitSphere(o, d, {0, 0.5F, 0}, 0.5F, best, 0.5F, kNone);
      HitSphere(o, d, {0, -0.5F, 0}, 0.5F, best, -kNone, -0.5F);
      break;
    case engine::PrimitiveKind::Quad:
      if (std::fabs(d.z) > 1e-12F) {
        const float t = -o.z / d.z;
        const Vector3 p = o + d * t;
        // One normal serves both sides, because FacingNormal turns it towards the viewer later.
        if (std::fabs(p.x) <= 0.5F && std::fabs(p.y) <= 0.5F) Keep(best, t, {0, 0, -1});
      }
      break;
  }
  return best;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto side = [](Vector2 u, Vector2 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float s0 = side(a, b, p);
  const float s1 = side(b, c, p);
  const float s2 = side(c, a, p);
  // Either winding is accepted, as a transform may mirror the triangle. Points on an edge count as
  // inside, so two triangles sharing an edge leave no gap.
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// A unit shape's normal in the space its model maps to, through the inverse
// transpose, facing the viewer (two-sided light).
Vector3 FacingNormal(const Matrix4x4& inverse, Vector3 unitNormal, Vector3 rayDirection) {
  // Dotting with the inverse's columns multiplies by its transpose. For a model stretched by 2 in
  // x, the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  Vector3 normal{engine::Dot(Vector3{inverse.m[0][0], inverse.m[1][0], inverse.m[2][0]}, unitNormal),
                 engine::Dot(Vector3{inverse.m[0][1], inverse.m[1][1], inverse.m[2][1]}, unitNormal),
                 engine::Dot(Vector3{inverse.m[0][2], inverse.m[1][2], inverse.m[2][2]}, unitNormal)};
  normal = normal.Normalized();
  if (engine::Dot(normal, rayDirection) > 0) normal = normal * -1.0F;
  return normal;
}

Color Over(Color src, Color dst) {
  const float a = src.a;
  return {src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), 1};
}

}  // namespace

// The camera and the draws are held by pointer, so the scene's components must outlive the probe.
struct ScreenProbe::CameraShapes {
  const engine::Camera* camera = nullptr;
  SceneDraws draws;
  // Runs parallel to draws.draws: At uses one index for both.
  std::vector<Matrix4x4> inverses;
};

// Holds either a widget, hit through its screen triangles, or a canvas mesh, hit through model and
// inverse. The fields of the other sort keep their defaults.
struct ScreenProbe::UiShape {
  const engine::ui::Graphic* graphic = nullptr;
  // A 3D shape of a canvas instead of a widget, with its map from screen pixels.
  const engine::MeshRenderer* mesh = nullptr;
  Matrix4x4 model;
  Matrix4x4 inverse;
  bool text = false;
  std::optional<RgbaImage> picture;
  engine::ui::Rect rect;
  engine::ui::Affine2 toScreen;
  engine::ui::Rect uv{0, 0, 1, 1};
  bool clipped = false;
  engine::ui::Rect clip;
  Color color;
  // Screen-space triangles, three points each.
  std::vector<Vector2> triangles;
};

ScreenProbe::ScreenProbe() {
  ComponentKinds kinds;
  FrameScene frame;
  GatherFrameScene(kinds, frame);
  const std::vector<const engine::Camera*>& cameras = frame.cameras;
  // The grey and the choice of first clear repeat ScenePainter::Paint; a change to one must be
  // made in the other, or predictions drift from the screen.
  mFirstClear = {0.12F, 0.12F, 0.14F, 1};
  if (!cameras.empty() && (cameras.front()->clearFlags == engine::CameraClearFlags::SolidColor ||
                           cameras.front()->clearFlags == engine::CameraClearFlags::Skybox)) {
    mFirstClear = cameras.front()->backgroundColor;
    mFirstClear.a = 1;
  }
  UiFrame ui;
  CollectUiDraws(kinds, frame, ui);
  for (const engine::Camera* camera : cameras) {
    CameraShapes shapes{camera, {}, {}};
    CollectSceneDraws(*camera, frame, shapes.draws);
    for (const MeshDraw& draw : shapes.draws.draws) shapes.inverses.push_back(draw.model.Inverse());
    mCameras.push_back(std::move(shapes));
  }
  auto collect = [&](UiLayer layer, std::vector<UiShape>& out) {
    for (const UiDraw& draw : ui[layer]) {
      UiShape shape;
      shape.clipped = draw.clipped;
      shape.clip = draw.clip;
      // A label with nothing to say draws nothing.
      if (draw.text != nullptr && (draw.text->text.empty() || draw.text->fontSize <= 0)) continue;
      if (draw.mesh != nullptr) {
        shape.mesh = draw.mesh;
        shape.model = draw.model;
        shape.inverse = draw.model.Inverse();
        shape.color = draw.color;
        out.push_back(std::move(shape));
        continue;
      }
      const std::string& name = draw.image != nullptr ? draw.image->sprite : draw.rawImage != nullptr ? draw.rawImage->texture : "";
      if (draw.text == nullptr && !name.empty()) shape.picture = SpritePicture(name);
      shape.rect = draw.rect;
      shape.toScreen = draw.toScreen;
      if (draw.rawImage != nullptr) shape.uv = draw.rawImage->uvRect;
      const engine::ui::Rect& r = draw.rect;
      std::vector<Vector2> unit;
      if (draw.text != nullptr) {
        shape.graphic = draw.text;
        shape.text = true;
        unit = FillTriangles({engine::ui::FillMethod::Horizontal, 0, true, 1});
      } else if (draw.image != nullptr) {
        shape.graphic = draw.image;
        // A picture brings its own colours, so the sprite's colour stands in only when there is
        // none. Alpha comes from the draw alone.
        const Color sprite = shape.picture ? Color::White() : SpriteColor(draw.image->sprite);
        shape.color = {draw.color.r * sprite.r, draw.color.g * sprite.g, draw.color.b * sprite.b, draw.color.a};
        unit = ImageTriangles(*draw.image);
      } else {
        shape.graphic = draw.rawImage;
        const Color texture = shape.picture ? Color::White() : SpriteColor(draw.rawImage->texture);
        shape.color = {draw.color.r * texture.r, draw.color.g * texture.g, draw.color.b * texture.b, draw.color.a};
        unit = FillTriangles({engine::ui::FillMethod::Horizontal, 0, true, 1});
      }
      // From the unit square to the rectangle, then to the screen: x 0.5 in a rectangle at 10 and
      // 40 wide is 30 before toScreen. Blend can then test pixels directly.
      for (const Vector2 t : unit) shape.triangles.push_back(draw.toScreen.Apply({r.x + t.x * r.width, r.y + t.y * r.height}));
      out.push_back(std::move(shape));
    }
  };
  collect(UiLayer::Backdrop, mBackdrop);
  collect(UiLayer::Overlay, mOverlay);
}

// Defined here because destroying the lists needs the complete element types, which this file
// defines.
ScreenProbe::~ScreenProbe() = default;

void ScreenProbe::Blend(const std::vector<UiShape>& shapes, Vector2 screen, ProbeResult& result, bool overlay) const {
  for (std::size_t index = 0; index < shapes.size(); ++index) {
    const UiShape& shape = shapes[index];
    if (shape.mesh != nullptr) {
      // A run of shapes shares one depth: the nearest one it meets shows.
      std::size_t end = index;
      while (end < shapes.size() && shapes[end].mesh != nullptr) ++end;
      BlendShapes(shapes, index, end, screen, result);
      // The loop's own increment follows: a run over 2 to 4 has end 5, so index becomes 4 and the
      // next shape is 5.
      index = end - 1;
      continue;
    }
    bool inside = false;
    for (std::size_t i = 0; i + 2 < shape.triangles.size() && !inside; i += 3) {
      inside = InTriangle(screen, shape.triangles[i], shape.triangles[i + 1], shape.triangles[i + 2]);
    }
    if (!inside || (shape.clipped && !shape.clip.Contains(screen))) continue;
    // Later shapes lie on top, so the last one under the point stays. It is recorded before the
    // colour is worked out, so text and uncertain pictures are reported too.
    if (overlay) result.overlay = shape.graphic;
    // Glyph coverage is the font's business, not the scene's.
    if (shape.text) {
      result.certain = false;
    } else if (shape.picture) {
      Vector2 local = screen;
      std::optional<Color> texel;
      // The way back from screen to rectangle; an empty rectangle or a failed inversion leaves no
      // texel. The uv rectangle then picks the part shown: unit 0.5 with uv x 0.5 and width 0.5
      // reads at 0.75.
      if (shape.toScreen.Invert(local) && shape.rect.width > 0 && shape.rect.height > 0) {
        const Vector2 unit{(local.x - shape.rect.x) / shape.rect.width, (local.y - shape.rect.y) / shape.rect.height};
        texel = FlatTexel(*shape.picture, {shape.uv.x + unit.x * shape.uv.width, shape.uv.y + unit.y * shape.uv.height});
      }
      if (!texel) {
        result.certain = false;
        continue;
      }
      const Color tint = shape.color;
      result.color = Over({texel->r * tint.r, texel->g * tint.g, texel->b * tint.b, texel->a * tint.a}, result.color);
    } else {
      result.color = Over(shape.color, result.color);
    }
  }
}

void ScreenProbe::BlendShapes(const std::vector<UiShape>& shapes, std::size_t first, std::size_t end, Vector2 screen,
                              ProbeResult& result) const {
  const Vector3 direction{0, 0, 1};
  // The screen depth of the nearest point of a shape under the pixel. The
  // ray starts just before the unit shape: from far away, the float roots
  // of a shape scaled to hundreds of pixels lose their precision.
  auto depthOf = [&](const UiShape& shape, Vector3& normal) {
    const Vector3 origin = shape.inverse.MultiplyPoint({screen.x, screen.y, 0});
    const Vector3 along = shape.inverse.MultiplyVector(direction).Normalized();
    // Starts 2 before the ray's closest point to the shape's centre. Every unit shape lies within
    // 1 of its centre, so the start is outside it. From z -300 along +z the step is 300 - 2 = 298,
    // giving z -2.
    const Vector3 start = origin + along * (-engine::Dot(origin, along) - 2);
    const Hit hit = HitUnit(shape.mesh->primitive, start, along);
    if (!(hit.t < kNone)) return kNone;
    normal = hit.normal;
    // Each ray was normalised in its own shape's space, so the hit distances do not compare
    // between shapes; screen z does, smaller being nearer.
    return shape.model.MultiplyPoint(start + along * hit.t).z;
  };
  float nearest = kNone;
  const UiShape* opaque = nullptr;
  Vector3 opaqueNormal;
  for (std::size_t i = first; i < end; ++i) {
    const UiShape& shape = shapes[i];
    if (shape.clipped && !shape.clip.Contains(screen)) continue;
    Vector3 normal;
    const float depth = depthOf(shape, normal);
    if (!(depth < kNone)) continue;
    // A translucent one blends in a way this does not predict.
    if (shape.color.a < 1) {
      // Unlike in At, this holds even when an opaque shape lies in front.
      result.certain = false;
      continue;
    }
    if (depth < nearest) {
      nearest = depth;
      opaque = &shape;
      opaqueNormal = normal;
    }
  }
  if (opaque == nullptr) return;
  result.color = Shade(opaque->color, FacingNormal(opaque->inverse, opaqueNormal, direction));
  result.color.a = 1;
  result.mesh = opaque->mesh;
  // The mesh covers any widget recorded earlier at this point.
  result.overlay = nullptr;
}

ProbeResult ScreenProbe::At(Vector2 screen) const {
  ProbeResult result;
  result.color = mFirstClear;
  Blend(mBackdrop, screen, result, false);
  for (std::size_t c = 0; c < mCameras.size(); ++c) {
    const CameraShapes& shapes = mCameras[c];
    const engine::Camera& camera = *shapes.camera;
    // The first camera is left out: its clear is already in mFirstClear, and repeating it would
    // wipe the backdrop. Cameras that clear no colour draw over what is there.
    if (c > 0 && (camera.clearFlags == engine::CameraClearFlags::SolidColor ||
                  camera.clearFlags == engine::CameraClearFlags::Skybox)) {
      result.color = camera.backgroundColor;
      result.color.a = 1;
      result.mesh = nullptr;
    }
    const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    const auto& draws = shapes.draws.draws;
    float nearest = kNone;
    std::optional<std::size_t> nearestIndex;
    Vector3 nearestNormal;
    for (std::size_t i = 0; i < shapes.draws.opaqueCount; ++i) {
      const Matrix4x4& inverse = shapes.inverses[i];
      // The direction is deliberately not normalised, so t means the same in world and unit space
      // and compares between shapes. A sphere scaled by 10 and 20 away gives origin -2 and
      // direction 0.1, so t = 1.5 / 0.1 = 15, the world distance to its surface.
      const Hit hit = HitUnit(draws[i].kind, inverse.MultiplyPoint(ray.origin), inverse.MultiplyVector(ray.direction));
      if (hit.t < nearest) {
        nearest = hit.t;
        nearestIndex = i;
        nearestNormal = hit.normal;
      }
    }
    // Anything translucent in front makes the pixel a blend this does not predict.
    for (std::size_t i = shapes.draws.opaqueCount; i < draws.size(); ++i) {
      const Matrix4x4& inverse = shapes.inverses[i];
      const Hit hit = HitUnit(draws[i].kind, inverse.MultiplyPoint(ray.origin), inverse.MultiplyVector(ray.direction));
      // Needs the finished opaque search: a translucent shape behind the nearest opaque one is
      // hidden and changes nothing. With no opaque hit, nearest is still infinite and any
      // translucent hit counts.
      if (hit.t < nearest) result.certain = false;
    }
    if (!nearestIndex) continue;
    const MeshDraw& draw = draws[*nearestIndex];
    result.color = Shade(draw.color, FacingNormal(shapes.inverses[*nearestIndex], nearestNormal, ray.direction));
    result.color.a = 1;
    result.mesh = draw.mesh;
    // A particle is painted with a coarser sphere than the exact one tested here, so its outline
    // and shading can differ.
    if (draw.mesh == nullptr) result.certain = false;
  }
  Blend(mOverlay, screen, result, true);
  return result;
}

}  // namespace pinloop::render
