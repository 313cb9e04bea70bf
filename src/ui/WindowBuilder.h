#pragma once
// Pieces for the factories that build window templates. A window tree is
// built inactive, so no component wakes before the whole tree is there; the
// window manager activates it when it opens. Positions and sizes are in
// reference units of the portrait layout (750 x 1334), relative to the
// parent's centre.

#include <string>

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
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                        engine::Vector2 size, const std::string& text, int fontSize);
// A button with a picture and, when `label` is not empty, a text "Text" below it.
QvButton* Button(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                 const std::string& sprite, const std::string& label = {}, int fontSize = 36);

}  // namespace WindowBuilder
}  // namespace pinloop
