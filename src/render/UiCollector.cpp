#include "render/UiCollector.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pinloop::render {

namespace {

using engine::GameObject;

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
  std::vector<Entry> entries;
  int canvases = 0;
  int draws = 0;

  void Visit(const GameObject* object, std::optional<SortPlace> place) {
    if (!engine::IsAlive(object) || !object->activeSelf()) return;
    if (const auto* canvas = object->GetComponent<engine::ui::Canvas>()) {
      if (!canvas->enabled()) return;
      if (!place || canvas->overrideSorting) place = SortPlace{canvas->sortingOrder, ++canvases};
    }
    if (place) {
      for (const engine::ui::Graphic* graphic : object->GetComponents<engine::ui::Graphic>()) {
        if (!graphic->enabled()) continue;
        UiDraw draw;
        draw.image = dynamic_cast<const engine::ui::Image*>(graphic);
        draw.rawImage = dynamic_cast<const engine::ui::RawImage*>(graphic);
        draw.text = dynamic_cast<const engine::ui::Text*>(graphic);
        if (draw.image == nullptr && draw.rawImage == nullptr && draw.text == nullptr) continue;
        // A raw image shows its texture; without one there is nothing to show.
        if (draw.rawImage != nullptr && draw.rawImage->texture.empty()) continue;
        draw.color = graphic->drawColor();
        draw.color.a = graphic->EffectiveAlpha();
        if (!(draw.color.a > 0)) continue;
        const engine::ui::RectTransform& rect = graphic->rectTransform();
        draw.rect = rect.rect();
        draw.toScreen = rect.LocalToScreen();
        entries.push_back({*place, ++draws, draw});
      }
    }
    for (const GameObject* child : object->children()) Visit(child, place);
  }
};

}  // namespace

std::vector<UiDraw> CollectUiDraws(UiLayer layer) {
  UiWalk walk;
  for (const GameObject* root : engine::CurrentScene().RootObjects()) walk.Visit(root, std::nullopt);
  std::ranges::stable_sort(walk.entries, [](const Entry& a, const Entry& b) {
    if (a.place.order != b.place.order) return a.place.order < b.place.order;
    if (a.place.canvasIndex != b.place.canvasIndex) return a.place.canvasIndex < b.place.canvasIndex;
    return a.drawIndex < b.drawIndex;
  });
  std::vector<UiDraw> draws;
  draws.reserve(walk.entries.size());
  for (Entry& entry : walk.entries) {
    if ((entry.place.order < 0) == (layer == UiLayer::Backdrop)) draws.push_back(entry.draw);
  }
  return draws;
}

}  // namespace pinloop::render
