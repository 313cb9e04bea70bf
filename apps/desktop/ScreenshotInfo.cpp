#include "ScreenshotInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/scene/Factory.h"
#include "game/scene/Hero.h"
#include "game/scene/Layout.h"
#include "persist/DataMgr.h"
#include "render/ScreenProbe.h"
#include "ui/CoinWindow.h"

namespace pinloop::desktop {

namespace {

using engine::GameObject;

// Grid step of the search for probe pixels, and how many probes a part gets.
constexpr int kStep = 6;
constexpr std::size_t kProbesEach = 6;
// A probe's neighbours this far away must show the same, so the probe sits
// well inside its part and not on an edge where shapes' facets differ.
constexpr float kMargin = 3;
constexpr float kSameColour = 0.02F;

bool Within(const GameObject* object, const GameObject* root) {
  for (; object != nullptr; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

// Which part of the picture each shape and widget is.
struct Parts {
  std::map<const GameObject*, std::string> meshOwners;
  std::vector<const GameObject*> coinBars;

  Parts() {
    const engine::Scene& scene = engine::CurrentScene();
    for (const Factory* factory : scene.FindObjectsOfType<Factory>()) meshOwners[factory->gameObject()] = "world";
    for (const Layout* layout : scene.FindObjectsOfType<Layout>()) {
      meshOwners[layout->gameObject()] = "track";
      if (const GameObject* model = layout->mModel.Get()) meshOwners[model] = "track";
    }
    for (const Hero* hero : scene.FindObjectsOfType<Hero>()) {
      if (const GameObject* model = hero->mModel.Get()) meshOwners[model] = "runner";
    }
    for (const CoinWindow* window : scene.FindObjectsOfType<CoinWindow>()) coinBars.push_back(window->gameObject());
  }

  // Empty when the pixel shows none of the parts on its own.
  std::string Of(const render::ProbeResult& probe) const {
    if (!probe.certain) return {};
    if (probe.overlay != nullptr) {
      if (dynamic_cast<const engine::ui::Image*>(probe.overlay) == nullptr) return {};
      for (const GameObject* bar : coinBars) {
        if (Within(probe.overlay->gameObject(), bar)) return "coinbar";
      }
      return {};
    }
    if (probe.mesh == nullptr) return "background";
    const auto found = meshOwners.find(probe.mesh->gameObject());
    return found != meshOwners.end() ? found->second : std::string{};
  }
};

int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F)); }

bool SameColour(engine::ui::Color a, engine::ui::Color b) {
  return std::fabs(a.r - b.r) <= kSameColour && std::fabs(a.g - b.g) <= kSameColour &&
         std::fabs(a.b - b.b) <= kSameColour;
}

std::string StatusName() {
  if (!DataMgr::HasInstance()) return "none";
  return std::string(EnumName(DataMgr::Instance()->mStatus()));
}

}  // namespace

std::string ScreenshotInfoJson(int width, int height) {
  const render::ScreenProbe probe;
  const Parts parts;
  // Picture pixel (top-left origin) to the screen point at its centre (bottom-left origin).
  auto at = [&](float x, float y) {
    return probe.At({x + 0.5F, static_cast<float>(height) - y - 0.5F});
  };

  std::map<std::string, std::vector<std::array<int, 2>>> candidates;
  for (int y = kStep / 2; y < height; y += kStep) {
    for (int x = kStep / 2; x < width; x += kStep) {
      const std::string part = parts.Of(at(static_cast<float>(x), static_cast<float>(y)));
      if (!part.empty()) candidates[part].push_back({x, y});
    }
  }

  std::string probes;
  for (const auto& [part, points] : candidates) {
    std::size_t taken = 0;
    // Spread over the part: every n-th candidate, then the ones between.
    const std::size_t stride = std::max<std::size_t>(1, points.size() / kProbesEach);
    for (std::size_t offset = 0; offset < stride && taken < kProbesEach; ++offset) {
      for (std::size_t i = offset; i < points.size() && taken < kProbesEach; i += stride) {
        const float x = static_cast<float>(points[i][0]);
        const float y = static_cast<float>(points[i][1]);
        const render::ProbeResult centre = at(x, y);
        bool steady = x >= kMargin && y >= kMargin && x + kMargin < static_cast<float>(width) &&
                      y + kMargin < static_cast<float>(height);
        for (const auto& [dx, dy] : {std::pair{-kMargin, 0.0F}, {kMargin, 0.0F}, {0.0F, -kMargin}, {0.0F, kMargin}}) {
          if (!steady) break;
          const render::ProbeResult near = at(x + dx, y + dy);
          steady = parts.Of(near) == part && near.mesh == centre.mesh && near.overlay == centre.overlay &&
                   SameColour(near.color, centre.color);
        }
        if (!steady) continue;
        if (!probes.empty()) probes += ",\n  ";
        probes += engine::Format(R"({"what":"{0}","x":{1},"y":{2},"rgb":[{3},{4},{5}]})", part, points[i][0],
                                 points[i][1], Byte(centre.color.r), Byte(centre.color.g), Byte(centre.color.b));
        ++taken;
      }
    }
  }
  return engine::Format("{\"width\":{0},\"height\":{1},\"status\":\"{2}\",\n \"probes\":[\n  {3}]}\n", width, height,
                        StatusName(), probes);
}

}  // namespace pinloop::desktop
