#include "render/UiCollector.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pinloop::render {

namespace {

using engine::GameObject;
using engine::ui::Rect;

struct SortPlace {
  int order = 0;
  int canvasIndex = 0;
};

struct Entry {
  SortPlace place;
  int drawIndex = 0;
  UiDraw draw;
};

struct UiWalk {
  ComponentKinds& kinds;
  std::vector<Entry> entries;
  int canvases = 0;
  int draws = 0;

  void Visit(const GameObject* object, std::optional<SortPlace> place, std::optional<Rect> clip) {
    if (!engine::IsAlive(object) || !object->activeSelf()) return;
    const engine::ui::Canvas* canvas = nullptr;
    const engine::ui::RectMask* mask = nullptr;
    for (const auto& component : object->components()) {
      if (!component->IsAlive()) continue;
      const DrawnKind kind = kinds.Of(*component);
      if (kind == DrawnKind::Canvas && canvas == nullptr) canvas = static_cast<const engine::ui::Canvas*>(component.get());
      if (kind == DrawnKind::RectMask && mask == nullptr) mask = static_cast<const engine::ui::RectMask*>(component.get());
    }
    if (canvas != nullptr) {
      if (!canvas->enabled()) return;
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
          default: continue;
        }
        // A raw image shows its texture; without one there is nothing to show.
        if (draw.rawImage != nullptr && draw.rawImage->texture.empty()) continue;
        const engine::ui::Graphic* graphic = draw.graphic();
        draw.color = graphic->drawColor();
        draw.color.a = graphic->EffectiveAlpha();
        if (!(draw.color.a > 0)) continue;
        if (clip) {
          // Nothing of it can show through a mask that has no area.
          if (!(clip->width > 0 && clip->height > 0)) continue;
          draw.clipped = true;
          draw.clip = *clip;
        }
        const engine::ui::RectTransform& rect = graphic->rectTransform();
        draw.rect = rect.rect();
        draw.toScreen = rect.LocalToScreen();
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

Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  if (!(right > left && top > bottom)) return {left, bottom, 0, 0};
  return {left, bottom, right - left, top - bottom};
}

void CollectUiDraws(ComponentKinds& kinds, UiFrame& out) {
  UiWalk walk{kinds, {}, 0, 0};
  for (const GameObject* root : engine::CurrentScene().RootObjects()) walk.Visit(root, std::nullopt, std::nullopt);
  std::ranges::stable_sort(walk.entries, [](const Entry& a, const Entry& b) {
    if (a.place.order != b.place.order) return a.place.order < b.place.order;
    if (a.place.canvasIndex != b.place.canvasIndex) return a.place.canvasIndex < b.place.canvasIndex;
    return a.drawIndex < b.drawIndex;
  });
  out.backdrop.clear();
  out.overlay.clear();
  for (Entry& entry : walk.entries) (entry.place.order < 0 ? out.backdrop : out.overlay).push_back(entry.draw);
}

std::vector<UiDraw> CollectUiDraws(UiLayer layer) {
  ComponentKinds kinds;
  UiFrame frame;
  CollectUiDraws(kinds, frame);
  return layer == UiLayer::Backdrop ? std::move(frame.backdrop) : std::move(frame.overlay);
}

}  // namespace pinloop::render
