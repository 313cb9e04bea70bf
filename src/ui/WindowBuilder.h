#pragma once
// Pieces for the factories that build window templates. A window tree is
// built inactive, so no component wakes before the whole tree is there; the
// window manager activates it when it opens. Positions and sizes are in
// reference units of the portrait layout (750 x 1334), relative to the
// parent's centre.

#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop {

class QvButton;

namespace WindowBuilder {

// What a label shows: a literal text, or a localization term that the label
// shows in the current language and writes again when the language changes.
struct LabelText {
  // Not explicit: a plain string passed to a helper is a literal label.
  LabelText() = default;
  LabelText(std::string literal) : text(std::move(literal)) {}
  LabelText(const char* literal) : text(literal) {}
  bool empty() const { return text.empty() && term.empty(); }

  std::string text;
  std::string term;
};
// A label text showing the term `key`.
LabelText Term(std::string key);

// The window's root: an inactive interface object filling its parent.
engine::GameObject* Root(engine::GameObject* parent, const std::string& name);
// A plain interface object (a container, a panel without a picture).
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size);
// A full-screen dimmed block that also stops touches reaching what is below.
engine::ui::Image* Shade(engine::GameObject* parent, float alpha = 0.6F);
engine::ui::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& sprite,
                           engine::ui::Color color = engine::ui::Color::White());
// A centred label. A text that would not fit its rectangle at `fontSize`
// gets a smaller size; a term's label judges each translation it shows
// afresh from `fontSize`.
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, const LabelText& text, int fontSize);
// A button with a picture and, when `label` is not empty, a text "Text" below it.
QvButton* Button(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 const std::string& sprite, const LabelText& label = {}, int fontSize = 36);

// The styled pieces below draw flat shapes in palette colours (no sprite),
// so the colour on screen is the one given.

// A group pinned to one point of its parent (0..1 of its width and height),
// so taller or wider screens move it with the edge it belongs to.
engine::GameObject* Pinned(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size);
// A flat shape that only decorates: touches go to what lies behind it.
engine::ui::Image* Flat(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, engine::ui::Color color);
// A picture that only decorates (icons with a drawn picture).
engine::ui::Image* Icon(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, const std::string& sprite);
// A label in bold white, for text on coloured faces.
engine::ui::Text* WhiteLabel(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                             engine::Vector2 size, const LabelText& text, int fontSize);
// A raised button: a face of `color` on a darker lip, dimmed while not
// interactable, with a bold white text "Text" on the face when `label` is
// not empty. Children added later lie on the face.
QvButton* Raised(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 engine::ui::Color color, const LabelText& label = {}, int fontSize = 40);
// Height of the lip under a raised button; its face is centred this much above.
inline constexpr float kLip = 12;
// A card: a light face in a warm frame. Children added later lie on the face.
engine::GameObject* Card(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size);
// A coloured band across the top of a card holding the title "txtTitle";
// `closeButton`: the title leaves room for one at the right.
engine::ui::Text* Ribbon(engine::GameObject* card, engine::Vector2 cardSize, const LabelText& text,
                         engine::ui::Color color, bool closeButton = true, float height = 104);
// A frame of four bars just inside a rectangle of `size`: a highlight that
// leaves what it surrounds in view.
engine::GameObject* Frame(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                          engine::ui::Color color, float thickness = 10);
// A red "X" button over a card's top-right corner.
QvButton* CloseButton(engine::GameObject* card, const std::string& name, engine::Vector2 cardSize);
// The advert mark over a button's top-right corner.
engine::ui::Image* AdMark(engine::GameObject* button, engine::Vector2 buttonSize);

}  // namespace WindowBuilder
}  // namespace pinloop
