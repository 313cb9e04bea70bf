#pragma once
// The template of one model slot in a window: its button, the container the
// model turns in, and the two highlights.

#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace pinloop::QvArt {
class ModelShowArtView;
}

namespace pinloop::WindowBuilder {

// `modelDrop` is how far below the slot's centre the model stands, as a share
// of the slot's height; `modelScale` turns world units into layout units.
QvArt::ModelShowArtView* ModelSlot(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                   engine::Vector2 size, float modelDrop, float modelScale);

}  // namespace pinloop::WindowBuilder
