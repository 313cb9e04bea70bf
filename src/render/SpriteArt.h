#pragma once
// Pictures for named sprites: a PNG at Sprites/<name>.png under the asset
// folder when there is one, else one drawn here for the names the game's
// icons use (a coin, a diamond, an advert badge, a lock). Other names have
// no picture and are drawn as flat colours (SpriteColor).

#include <optional>
#include <string_view>

#include "render/PngFile.h"

namespace pinloop::render {

std::optional<RgbaImage> SpritePicture(std::string_view name);

// The drawn pictures alone, without looking for files; nullopt for a name
// without one.
std::optional<RgbaImage> DrawnSpritePicture(std::string_view name);

}  // namespace pinloop::render
