#include "ui/EffectTemplates.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/FxEarnProxy.h"
#include "ui/Txt3DModule.h"
#include "ui/WindowBuilder.h"
#include "ui/WorldText.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;

// Every model is built inactive: its components wake once the pool has put
// the whole tree where it belongs.
GameObject* BuildFlyTxt(GameObject* parent) {
  GameObject* root = engine::ui::CreateUIObject("CoinFlyTxt", parent);
  root->SetActive(false);
  auto* proxy = root->AddComponent<FxEarnProxy>();
  engine::ui::Text* text = B::Label(root, FxEarnProxy::kTextName, {0, 0}, {240, 60}, "", 40);
  text->color = engine::ui::Color::Bytes(255, 226, 80);
  proxy->txtEarn = text;
  proxy->mImg = B::Picture(root, "mImg", {-150, 0}, {50, 50}, "icon_coin");
  proxy->mImg->raycastTarget = false;
  proxy->mImg->gameObject()->SetActive(false);
  return root;
}

GameObject* BuildFly3DTxt(GameObject* parent) {
  GameObject* root = engine::CreateGameObject("CoinFly3DTxt", parent);
  root->SetActive(false);
  root->AddComponent<Txt3DModule>();
  return root;
}

void RegisterGlyph(char c) {
  const std::string name = Txt3DModule::GlyphName(c);
  engine::Prefabs::Register(std::string(Txt3DModule::kGlyphPath) + "/" + name, [name, c](GameObject* parent) {
    GameObject* glyph = engine::CreateGameObject(name, parent);
    glyph->SetActive(false);
    auto* text = glyph->AddComponent<WorldText>();
    text->text = std::string(1, c);
    text->color = engine::ui::Color::Bytes(255, 226, 80);
    return glyph;
  });
}

GameObject* BuildFxFly(GameObject* parent) {
  GameObject* root = B::Node(parent, "FxFly", {0, 0}, {64, 64});
  root->SetActive(false);
  // The icon takes the touch that collects the coin.
  B::Picture(root, "imgIcon", {0, 0}, {64, 64}, "icon_coin");
  return root;
}

}  // namespace

void RegisterEffectTemplates() {
  engine::Prefabs::Register("Particle/CoinFlyTxt", BuildFlyTxt);
  engine::Prefabs::Register("Particle/CoinFly3DTxt", BuildFly3DTxt);
  engine::Prefabs::Register("Particle/FxFly", BuildFxFly);
  // Every character a money text can hold: digits, signs, the point and the
  // suffix letters.
  for (const char c : std::string("0123456789+-.")) RegisterGlyph(c);
  for (char c = 'a'; c <= 'z'; ++c) RegisterGlyph(c);
  for (char c = 'A'; c <= 'Z'; ++c) RegisterGlyph(c);
}

}  // namespace pinloop
