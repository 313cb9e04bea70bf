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
#include "engine/NumberText.h"
#include "engine/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/Factory.h"
#include "game/scene/Hero.h"
#include "game/scene/Layout.h"
#include "persist/DataMgr.h"
#include "render/ScreenProbe.h"
#include "ui/CoinWindow.h"
#include "ui/FreeBtnArtView.h"
#include "ui/MergeMainArtWin.h"
#include "ui/QvButton.h"

namespace pinloop::desktop {

namespace {

using engine::GameObject;

// Grid step of the search for probe pixels, and how many probes a part gets.
constexpr int kStep = 6;
constexpr std::size_t kProbesEach = 6;
constexpr int kFineStep = 2;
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

// What a pixel shows on its own: a part, and for parts with several
// members (the purchase buttons) which one by its name.
struct PartOf {
  std::string part;
  std::string member;
  bool operator<(const PartOf& other) const {
    return part != other.part ? part < other.part : member < other.member;
  }
  bool operator==(const PartOf&) const = default;
};

// A label that should show: its text's rectangle on the picture.
struct Label {
  std::string what;
  std::string member;
  const engine::ui::Text* text = nullptr;
};

// Which part of the picture each shape and widget is.
struct Parts {
  std::map<const GameObject*, std::string> meshOwners;
  std::vector<const GameObject*> coinBars;
  // The faces of the main screen's purchase buttons shown, by button name.
  std::map<const GameObject*, std::string> purchaseFaces;
  std::vector<std::string> purchaseButtons;
  // Their rectangles on the screen (bottom-left origin), in that order.
  std::vector<engine::ui::Rect> purchaseRects;
  // The income strip's background and slot pictures.
  std::vector<const GameObject*> incomeStrip;
  std::vector<Label> labels;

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
    for (const QvArt::MergeMainArtWin* art : scene.FindObjectsOfType<QvArt::MergeMainArtWin>()) {
      if (!art->gameObject()->activeInHierarchy()) continue;
      AddPurchases(*art);
      for (const engine::ui::Image* slot : art->IncomePerSecImgList) {
        if (slot == nullptr) continue;
        incomeStrip.push_back(slot->gameObject());
        // The strip's background is the slots' sibling.
        if (const GameObject* strip = slot->gameObject()->parent()) {
          if (const engine::Transform* back = strip->transform().Find("bgIncome")) incomeStrip.push_back(back->gameObject());
        }
      }
      for (const engine::ui::Text* text : art->IncomePerSecTxtList) {
        if (text != nullptr) labels.push_back({"income", "", text});
      }
    }
  }

  void AddPurchases(const QvArt::MergeMainArtWin& art) {
    const std::pair<const char*, const QvArt::FreeBtnArtView*> buttons[] = {
        {"mFreeIncome", art.mFreeIncome}, {"mFreeLayout", art.mFreeLayout}, {"mFreeRunner", art.mFreeRunner},
        {"mFreeMerge", art.mFreeMerge},   {"mFreePin", art.mFreePin}};
    for (const auto& [name, view] : buttons) {
      if (view == nullptr || view->btnMain == nullptr || !view->btnMain->gameObject()->activeInHierarchy()) continue;
      const GameObject* button = view->btnMain->gameObject();
      purchaseButtons.emplace_back(name);
      purchaseRects.push_back(view->btnMain->gameObject()->GetComponent<engine::ui::RectTransform>() != nullptr
                                  ? engine::ui::RectOf(*view->btnMain->gameObject()).GetScreenRect()
                                  : engine::ui::Rect{});
      // The button's own picture and the face that shows its state; not the
      // pill or the badge on it.
      purchaseFaces[button] = name;
      if (const engine::ui::Graphic* face = view->btnMain->targetGraphic.Get()) purchaseFaces[face->gameObject()] = name;
      // The price on the pill, or on the advert badge that covers the pill.
      if (view->txtCost != nullptr) labels.push_back({"price", name, view->txtCost});
      if (view->txtAdDesc != nullptr) labels.push_back({"price", name, view->txtAdDesc});
    }
  }

  // No part when the pixel shows none of them on its own.
  PartOf Of(const render::ProbeResult& probe) const {
    if (!probe.certain) return {};
    if (probe.overlay != nullptr) {
      if (dynamic_cast<const engine::ui::Image*>(probe.overlay) == nullptr) return {};
      const GameObject* object = probe.overlay->gameObject();
      for (const GameObject* bar : coinBars) {
        if (Within(object, bar)) return {"coinbar", ""};
      }
      if (const auto face = purchaseFaces.find(object); face != purchaseFaces.end()) return {"purchase", face->second};
      if (std::ranges::find(incomeStrip, object) != incomeStrip.end()) return {"income", ""};
      return {};
    }
    if (probe.mesh == nullptr) return {"background", ""};
    const auto found = meshOwners.find(probe.mesh->gameObject());
    return found != meshOwners.end() ? PartOf{found->second, ""} : PartOf{};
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

// The labels that show: a text with something to say, on top where its
// rectangle's middle is, over a background of one colour (the probe looks
// through text to what is below it). A check finds glyph pixels inside.
std::string LabelsJson(const Parts& parts, const render::ScreenProbe& probe, int width, int height) {
  std::string out;
  for (const Label& label : parts.labels) {
    const engine::ui::Text& text = *label.text;
    if (!text.gameObject()->activeInHierarchy() || !text.enabled() || engine::TrimSpaces(text.text).empty()) continue;
    const engine::ui::Rect screen = text.rectTransform().GetScreenRect();
    // In picture pixels (top-left origin), inside the picture.
    const int left = std::max(0, static_cast<int>(std::ceil(screen.x)));
    const int right = std::min(width, static_cast<int>(std::floor(screen.x + screen.width)));
    const int top = std::max(0, static_cast<int>(std::ceil(static_cast<float>(height) - screen.y - screen.height)));
    const int bottom = std::min(height, static_cast<int>(std::floor(static_cast<float>(height) - screen.y)));
    if (right - left < 4 || bottom - top < 4) continue;
    auto at = [&](int x, int y) {
      return probe.At({static_cast<float>(x) + 0.5F, static_cast<float>(height - y) - 0.5F});
    };
    const render::ProbeResult centre = at((left + right) / 2, (top + bottom) / 2);
    if (centre.overlay != &text) continue;
    bool even = true;
    for (int y = top; y < bottom && even; y += 3) {
      for (int x = left; x < right && even; x += 3) {
        const render::ProbeResult p = at(x, y);
        even = p.overlay == &text && SameColour(p.color, centre.color);
      }
    }
    if (!even) continue;
    if (!out.empty()) out += ",\n  ";
    out += engine::Format(R"({"what":"{0}","of":"{1}","x":{2},"y":{3},"w":{4},"h":{5},"rgb":[{6},{7},{8}]})",
                          label.what, label.member, left, top, right - left, bottom - top, Byte(centre.color.r),
                          Byte(centre.color.g), Byte(centre.color.b));
  }
  return out;
}

}  // namespace

std::string ScreenshotInfoJson(int width, int height) {
  const render::ScreenProbe probe;
  const Parts parts;
  // Picture pixel (top-left origin) to the screen point at its centre (bottom-left origin).
  auto at = [&](float x, float y) {
    return probe.At({x + 0.5F, static_cast<float>(height) - y - 0.5F});
  };

  std::map<PartOf, std::vector<std::array<int, 2>>> candidates;
  for (int y = kStep / 2; y < height; y += kStep) {
    for (int x = kStep / 2; x < width; x += kStep) {
      const PartOf part = parts.Of(at(static_cast<float>(x), static_cast<float>(y)));
      if (!part.part.empty() && part.part != "purchase") candidates[part].push_back({x, y});
    }
  }
  // A button's face shows between its labels and along its lip only: a
  // finer search over each button finds those strips.
  for (std::size_t b = 0; b < parts.purchaseButtons.size(); ++b) {
    const engine::ui::Rect& r = parts.purchaseRects[b];
    const int left = std::max(0, static_cast<int>(r.x));
    const int right = std::min(width, static_cast<int>(r.x + r.width));
    const int top = std::max(0, static_cast<int>(static_cast<float>(height) - r.y - r.height));
    const int bottom = std::min(height, static_cast<int>(static_cast<float>(height) - r.y));
    for (int y = top; y < bottom; y += kFineStep) {
      for (int x = left; x < right; x += kFineStep) {
        const PartOf part = parts.Of(at(static_cast<float>(x), static_cast<float>(y)));
        if (part.part == "purchase" && part.member == parts.purchaseButtons[b]) candidates[part].push_back({x, y});
      }
    }
  }

  std::string probes;
  for (const auto& [part, points] : candidates) {
    const std::string member = part.member.empty() ? "" : engine::Format(R"(,"of":"{0}")", part.member);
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
        probes += engine::Format(R"({"what":"{0}","x":{1},"y":{2},"rgb":[{3},{4},{5}]{6}})", part.part, points[i][0],
                                 points[i][1], Byte(centre.color.r), Byte(centre.color.g), Byte(centre.color.b),
                                 member);
        ++taken;
      }
    }
  }

  std::string buttons;
  for (const std::string& name : parts.purchaseButtons) {
    if (!buttons.empty()) buttons += ",";
    buttons += "\"" + name + "\"";
  }
  return engine::Format(
      "{\"width\":{0},\"height\":{1},\"status\":\"{2}\",\n \"probes\":[\n  {3}],\n \"purchaseButtons\":[{4}],\n "
      "\"labels\":[\n  {5}]}\n",
      width, height, StatusName(), probes, buttons, LabelsJson(parts, probe, width, height));
}

}  // namespace pinloop::desktop
