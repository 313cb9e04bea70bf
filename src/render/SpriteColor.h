#pragma once
// Until sprites have pictures, each sprite name stands for one steady,
// moderately bright colour, so different sprites tell apart on screen and
// the same sprite looks the same everywhere.

#include <string_view>

#include "engine/ui/Color.h"

namespace pinloop::render {

engine::ui::Color SpriteColor(std::string_view sprite);

}  // namespace pinloop::render
