/*
 * Walks the current scene's object tree depth first and turns the interface into draw records,
 * each tagged with its canvas's place and a running number. Place and clip are handed down by
 * value, so what a child changes does not reach its siblings. The records are then sorted by their
 * tags and split by the sign of the order. Shapes met under canvases are noted on the way and
 * taken out of the frame's mesh list at the end, so cameras and meshes must be gathered before the
 * walk.
 */
#include "render/UiCollector.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/SceneCollector.h"

namespace pinloop::render {

namespace {

using engine::GameObject;
using engine::ui::Rect;

struct SortPlace {
  int order = 0;
  int canvasIndex = 0;
};

// The draw holds plain pointers to components, so it is usable only while they live.
struct Entry {
  SortPlace place;
  int drawIndex = 0;
  UiDraw draw;
};

// A shape of a canvas from its unit primitive to screen pixels: through the
// objects below the root canvas (canvas units, origin at its centre), then
// the canvas's scale about the screen's centre, depth scaled alike.
engine::Matrix4x4 CanvasShapeToScreen(const engine::MeshRenderer& mesh, const engine::ui::Canvas& root) {
  // The layout places an element's transform lazily: bring the chain up to date.
  for (const GameObject* o = mesh.gameObject(); o != nullptr; o = o->parent()) {
    // Only the nearest rect transform at or above the shape is asked. The call is made for its
    // effect on the transforms, which the matrices below read, so its result is dropped.
    if (const auto* rect = o->GetComponent<engine::ui::RectTransform>()) {
      (void)rect->LocalToScreen();
      break;
    }
  }
  const float scale = root.scaleFactor();
  const engine::Vector3 centre{static_cast<float>(engine::Input::screenWidth()) * 0.5F,
                               static_cast<float>(engine::Input::screenHeight()) * 0.5F, 0};
  const engine::Matrix4x4 canvasToScreen =
      engine::Matrix4x4::TRS(centre, engine::Quaternion::Identity(), engine::Vector3::One() * scale);
  // Applied from right to left. With a scale of 2 on a 1080 by 1920 screen, a point at (100, 50)
  // in canvas units lands on pixel (540 + 200, 960 + 100) = (740, 1060).
  return canvasToScreen * root.transform().worldToLocalMatrix() * ShapeModel(mesh);
}

struct UiWalk {
  ComponentKinds& kinds;
  // Layers some enabled camera takes.
  std::uint32_t seenLayers = 0;
  std::vector<Entry> entries;
  std::vector<const engine::MeshRenderer*> canvasShapes;
  int canvases = 0;
  int draws = 0;

  // The shapes of a canvas that draws nothing are in canvas units all the same.
  void KeepFromTheWorld(const GameObject* object) {
    if (!engine::IsAlive(object) || !object->activeSelf()) return;
    for (const auto& component : object->components()) {
      if (component->IsAlive() && kinds.Of(*component) == DrawnKind::Mesh) {
        canvasShapes.push_back(static_cast<const engine::MeshRenderer*>(component.get()));
      }
    }
    for (const GameObject* child : object->children()) KeepFromTheWorld(child);
  }

  bool AddShape(const engine::MeshRenderer& mesh, UiDraw& draw) {
    // Noted ahead of the tests below, so a shape that is hidden or on an unseen layer still leaves
    // the world's list.
    canvasShapes.push_back(&mesh);
    const int layer = mesh.gameObject()->layer();
    // The range test must come before the shift, which is undefined for a negative count or one of
    // 32 and more.
    if (!mesh.IsDrawn() || layer < 0 || layer >= 32 || (seenLayers & (1U << static_cast<unsigned>(layer))) == 0) {
      return false;
    }
    const engine::ui::Canvas* root = engine::ui::Canvas::RootOf(*mesh.gameObject());
    if (root == nullptr) return false;
    draw.mesh = &mesh;
    draw.color = mesh.color;
    draw.color.a *= engine::ui::CanvasGroup::EffectiveAlpha(*mesh.gameObject());
    draw.model = CanvasShapeToScreen(mesh, *root);
    return true;
  }

  // The place stays empty until a canvas is met: widgets outside one are skipped, but their
  // children are still searched.
  void Visit(const GameObject* object, std::optional<SortPlace> place, std::optional<Rect> clip) {
    if (!engine::IsAlive(object) || !object->activeSelf()) return;
    const engine::ui::Canvas* canvas = nullptr;
    const engine::ui::RectMask* mask = nullptr;
    // A pass of its own, because the canvas may come after widgets in the component list that need
    // its place. The first live canvas and mask count.
    for (const auto& component : object->components()) {
      if (!component->IsAlive()) continue;
      const DrawnKind kind = kinds.Of(*component);
      if (kind == DrawnKind::Canvas && canvas == nullptr) canvas = static_cast<const engine::ui::Canvas*>(component.get());
      if (kind == DrawnKind::RectMask && mask == nullptr) mask = static_cast<const engine::ui::RectMask*>(component.get());
    }
    if (canvas != nullptr) {
      if (!canvas->enabled()) {
        KeepFromTheWorld(object);
        return;
      }
      // A nested canvas without overrideSorting keeps the place it was handed, and its widgets
      // sort among the outer canvas's by draw number. If an outer canvas holds {0, 1} and a nested
      // one overrides with order 5, the nested one gets {5, 2}, while its later siblings go on
      // with {0, 1}.
      if (!place || canvas->overrideSorting) place = SortPlace{canvas->sortingOrder, ++canvases};
    }
    if (place) {
      for (const auto& component : object->components()) {
        if (!component->IsAlive() || !component->enabled()) continue;
        UiDraw draw;
        switch (kinds.Of(*component)) {
          case DrawnKind::Image: draw.image = static_cast<const engine::ui::Image*>(component.get()); break;
          case DrawnKind::RawImage: draw.rawImage = static_cast<const engine::ui::RawImage*>(component.get()); break;
          case DrawnKind::Text: draw.text = static_cast<const engine::ui::Text*>(component.get()); break;
          case DrawnKind::Mesh:
            // Here continue moves on to the next component, while break leads to the checks shared
            // by all kinds.
            if (!AddShape(*static_cast<const engine::MeshRenderer*>(component.get()), draw)) continue;
            break;
          default: continue;
        }
        // A raw image shows its texture; without one there is nothing to show.
        if (draw.rawImage != nullptr && draw.rawImage->texture.empty()) continue;
        // Null for a shape, whose colour and matrix AddShape has already filled in.
        const engine::ui::Graphic* graphic = draw.graphic();
        if (graphic != nullptr) {
          draw.color = graphic->drawColor();
          draw.color.a = graphic->EffectiveAlpha();
        }
        // The negated comparison drops a NaN alpha as well as zero and below.
        if (!(draw.color.a > 0)) continue;
        if (clip) {
          // Nothing of it can show through a mask that has no area.
          if (!(clip->width > 0 && clip->height > 0)) continue;
          draw.clipped = true;
          draw.clip = *clip;
        }
        if (graphic != nullptr) {
          const engine::ui::RectTransform& rect = graphic->rectTransform();
          draw.rect = rect.rect();
          draw.toScreen = rect.LocalToScreen();
        }
        entries.push_back({*place, ++draws, draw});
      }
    }
    // A mask clips what is below it, not its own graphic.
    if (mask != nullptr && mask->enabled()) {
      const Rect own = mask->ScreenClip();
      clip = clip ? Intersect(*clip, own) : own;
    }
    for (const GameObject* child : object->children()) Visit(child, place, clip);
  }
};

}  // namespace

const engine::ui::Graphic* UiDraw::graphic() const {
  if (image != nullptr) return image;
  if (rawImage != nullptr) return rawImage;
  return text;
}

// {0, 0, 100, 100} and {60, 40, 100, 100} give {60, 40, 40, 60}. Rectangles that merely touch
// count as missing each other, and Visit draws nothing under the resulting empty clip.
Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  if (!(right > left && top > bottom)) return {left, bottom, 0, 0};
  return {left, bottom, right - left, top - bottom};
}

void CollectUiDraws(ComponentKinds& kinds, FrameScene& frame, UiFrame& out) {
  UiWalk walk{kinds, 0, {}, {}, 0, 0};
  // The union of the masks: cameras with masks 1 and 32 together see layers 0 and 5.
  for (const engine::Camera* camera : frame.cameras) walk.seenLayers |= camera->cullingMask;
  for (const GameObject* root : engine::CurrentScene().RootObjects()) walk.Visit(root, std::nullopt, std::nullopt);
  std::ranges::stable_sort(walk.entries, [](const Entry& a, const Entry& b) {
    if (a.place.order != b.place.order) return a.place.order < b.place.order;
    if (a.place.canvasIndex != b.place.canvasIndex) return a.place.canvasIndex < b.place.canvasIndex;
    return a.drawIndex < b.drawIndex;
  });
  // The caller may pass the same frame again, so the last walk's draws are cleared first.
  out.backdrop.clear();
  out.overlay.clear();
  for (Entry& entry : walk.entries) (entry.place.order < 0 ? out.backdrop : out.overlay).push_back(entry.draw);
  if (!walk.canvasShapes.empty()) {
    // Sorted for the binary search below, which spares a scan of all canvas shapes for each mesh.
    // The ranges algorithms order even unrelated pointers consistently.
    std::ranges::sort(walk.canvasShapes);
    std::erase_if(frame.meshes, [&](const engine::MeshRenderer* mesh) {
      return std::ranges::binary_search(walk.canvasShapes, mesh);
    });
  }
}

// Gathers a scene of its own, so no caller's mesh list changes. Each call walks the whole tree;
// use the other overload when both layers are needed.
std::vector<UiDraw> CollectUiDraws(UiLayer layer) {
  ComponentKinds kinds;
  FrameScene scene;
  GatherFrameScene(kinds, scene);
  UiFrame frame;
  CollectUiDraws(kinds, scene, frame);
  return layer == UiLayer::Backdrop ? std::move(frame.backdrop) : std::move(frame.overlay);
}

}  // namespace pinloop::render
