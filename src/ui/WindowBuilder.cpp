#include "ui/WindowBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Palette.h"
#include "ui/QvButton.h"

namespace pinloop::WindowBuilder {

namespace {

// Width of a character in font units, as a share of the font size: CJK
// glyphs are square, Latin capitals and digits about two thirds wide.
float CharWidth(char32_t c) { return c >= 0x2E80 ? 1.0F : 0.68F; }

std::vector<std::u32string> Words(const std::string& text) {
  std::vector<std::u32string> words(1);
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    if (c == ' ' || c == '\n') {
      if (!words.back().empty()) words.emplace_back();
    } else if (c >= 0x2E80) {
      // Lines may break between any two CJK characters.
      if (!words.back().empty()) words.emplace_back();
      words.back().push_back(c);
      words.emplace_back();
    } else {
      words.back().push_back(c);
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// Whether the words laid out in at most `maxLines` lines at `size` fit the rectangle.
bool Fits(const std::vector<std::u32string>& words, float size, engine::Vector2 box, int maxLines) {
  float line = 0;
  int lines = 1;
  for (const std::u32string& word : words) {
    float width = 0;
    for (const char32_t c : word) width += CharWidth(c) * size;
    if (width > box.x) return false;
    const float withSpace = line > 0 ? line + 0.3F * size + width : width;
    if (withSpace > box.x) {
      ++lines;
      line = width;
    } else {
      line = withSpace;
    }
  }
  return lines <= maxLines && static_cast<float>(lines) * size * 1.2F <= box.y;
}

// The label's text at its font size or, when that would run out of its
// rectangle (a long word in another language), the largest smaller size
// that fits.
void ShrinkToFit(engine::ui::Text& label, engine::Vector2 box) {
  const std::vector<std::u32string> words = Words(label.text);
  if (words.empty()) return;
  constexpr int kSmallest = 14;
  // A label made for one line stays on one line: a smaller font reads
  // better than a word broken over two.
  const int maxLines = std::max(1, static_cast<int>(box.y / (static_cast<float>(label.fontSize) * 1.2F)));
  while (label.fontSize > kSmallest && !Fits(words, static_cast<float>(label.fontSize), box, maxLines)) {
    --label.fontSize;
  }
}

}  // namespace

LabelText Term(std::string key) {
  LabelText label;
  label.term = std::move(key);
  return label;
}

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
                        engine::Vector2 size, const LabelText& text, int fontSize) {
  engine::GameObject* node = Node(parent, name, pos, size);
  auto* label = node->AddComponent<engine::ui::Text>();
  label->fontSize = fontSize;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = Palette::kInk;
  if (text.term.empty()) {
    label->text = text.text;
    ShrinkToFit(*label, size);
  } else {
    auto* localized = node->AddComponent<engine::ui::LocalizedText>();
    // Another language's words may be longer or shorter: fit each one from the full size.
    localized->onWritten = [fontSize, size](engine::ui::Text& written) {
      written.fontSize = fontSize;
      ShrinkToFit(written, size);
    };
    localized->SetTerm(text.term);
  }
  // Labels do not catch touches: the button or panel behind them does.
  label->raycastTarget = false;
  return label;
}

QvButton* Button(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 const std::string& sprite, const LabelText& label, int fontSize) {
  engine::ui::Image* image = Picture(parent, name, pos, size, sprite);
  auto* button = image->gameObject()->AddComponent<QvButton>();
  button->targetGraphic = image;
  if (!label.empty()) {
    engine::ui::Text* text = Label(image->gameObject(), "Text", {0, 0}, size, label, fontSize);
    engine::ui::RectOf(*text->gameObject()).FillParent();
  }
  return button;
}

engine::GameObject* Pinned(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* group = Node(parent, name, pos, size);
  engine::ui::RectOf(*group).SetAnchors(anchor, anchor);
  engine::ui::RectOf(*group).SetAnchoredPosition(pos);
  return group;
}

engine::ui::Image* Flat(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, engine::ui::Color color) {
  engine::ui::Image* image = Picture(parent, name, pos, size, "", color);
  image->raycastTarget = false;
  return image;
}

engine::ui::Image* Icon(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, const std::string& sprite) {
  engine::ui::Image* image = Picture(parent, name, pos, size, sprite);
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* WhiteLabel(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                             engine::Vector2 size, const LabelText& text, int fontSize) {
  engine::ui::Text* label = Label(parent, name, pos, size, text, fontSize);
  label->color = Palette::kWhite;
  label->fontStyle = engine::ui::FontStyle::Bold;
  return label;
}

QvButton* Raised(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 engine::ui::Color color, const LabelText& label, int fontSize) {
  // The button's own picture is the lip: it takes the touches over the whole
  // button; the face above it shows the state.
  engine::ui::Image* lip = Picture(parent, name, pos, size, "", Palette::Darker(color));
  engine::ui::Image* face = Flat(lip->gameObject(), "face", {0, kLip / 2}, {size.x, size.y - kLip}, color);
  auto* button = lip->gameObject()->AddComponent<QvButton>();
  button->targetGraphic = face;
  button->colors.disabledColor = Palette::kDisabledTint;
  if (!label.empty()) {
    WhiteLabel(lip->gameObject(), "Text", {0, kLip / 2}, {size.x - 16, size.y - kLip}, label, fontSize);
  }
  return button;
}

engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size) {
  // The frame catches touches, so a tap on the card does not fall through to the shade.
  engine::GameObject* card = Picture(parent, name, pos, size, "", Palette::kPanelEdge)->gameObject();
  Flat(card, "face", {0, 0}, {size.x - 16, size.y - 16}, Palette::kPanel);
  return card;
}

engine::ui::Text* Ribbon(engine::GameObject* card, engine::Vector2 cardSize, const LabelText& text,
                         engine::ui::Color color, bool closeButton, float height) {
  const float y = cardSize.y / 2 - 8 - height / 2;
  Flat(card, "bgTitle", {0, y}, {cardSize.x - 16, height}, color);
  // Room for the close button on both sides, so the title stays centred; titles of two lines still fit.
  const float width = cardSize.x - (closeButton ? 200 : 40);
  return WhiteLabel(card, "txtTitle", {0, y}, {width, height - 8}, text, height > 90 ? 44 : 38);
}

engine::GameObject* Frame(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                          engine::ui::Color color, float thickness) {
  engine::GameObject* frame = Node(parent, name, {0, 0}, size);
  const float x = size.x / 2 - thickness / 2;
  const float y = size.y / 2 - thickness / 2;
  Flat(frame, "top", {0, y}, {size.x, thickness}, color);
  Flat(frame, "bottom", {0, -y}, {size.x, thickness}, color);
  Flat(frame, "left", {-x, 0}, {thickness, size.y - 2 * thickness}, color);
  Flat(frame, "right", {x, 0}, {thickness, size.y - 2 * thickness}, color);
  return frame;
}

QvButton* CloseButton(engine::GameObject* card, const std::string& name, engine::Vector2 cardSize) {
  constexpr float kSize = 92;
  return Raised(card, name, {cardSize.x / 2 - kSize / 2 - 2, cardSize.y / 2 - kSize / 2 - 2}, {kSize, kSize},
                Palette::kRed, "X", 46);
}

engine::ui::Image* AdMark(engine::GameObject* button, engine::Vector2 buttonSize) {
  return Icon(button, "imgAD", {buttonSize.x / 2 - 26, buttonSize.y / 2 - 18}, {76, 48}, "icon_ad");
}

}  // namespace pinloop::WindowBuilder
