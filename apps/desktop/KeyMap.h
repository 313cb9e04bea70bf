#pragma once
// SDL key symbols to the engine's key codes.

#include <SDL.h>

#include "engine/Input.h"

namespace pinloop::desktop {

// KeyCode::None for a key the engine does not know.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace pinloop::desktop
