#include "ui/WindowBuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/QvButton.h"

namespace pinloop::WindowBuilder {

engine::GameObject* Root(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* root = engine::ui::CreateUIObject(name, parent);
  root->SetActive(false);
  engine::ui::RectOf(*root).FillParent();
  return root;
}

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size) {
  engine::GameObject* node = engine::ui::CreateUIObject(name, parent);
  engine::ui::RectTransform& rect = engine::ui::RectOf(*node);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(pos);
  return node;
}

engine::ui::Image* Shade(engine::GameObject* parent, float alpha) {
  engine::GameObject* node = engine::ui::CreateUIObject("Shade", parent);
  engine::ui::RectOf(*node).FillParent();
  auto* image = node->AddComponent<engine::ui::Image>();
  image->color = {0, 0, 0, alpha};
  return image;
}

engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& sprite, engine::ui::Color color) {
  auto* image = Node(parent, name, pos, size)->AddComponent<engine::ui::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, const std::string& text, int fontSize) {
  auto* label = Node(parent, name, pos, size)->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  // Labels do not catch touches: the button or panel behind them does.
  label->raycastTarget = false;
  return label;
}

QvButton* Button(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 const std::string& sprite, const std::string& label, int fontSize) {
  engine::ui::Image* image = Picture(parent, name, pos, size, sprite);
  auto* button = image->gameObject()->AddComponent<QvButton>();
  button->targetGraphic = image;
  if (!label.empty()) {
    engine::ui::Text* text = Label(image->gameObject(), "Text", {0, 0}, size, label, fontSize);
    engine::ui::RectOf(*text->gameObject()).FillParent();
  }
  return button;
}

}  // namespace pinloop::WindowBuilder
