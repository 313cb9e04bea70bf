#pragma once
// The main screen's template, laid out for a portrait phone: the income
// strip and the boost timers along the top under the coin bar, the world
// buttons and the parked flying-bonus offers at the sides, and the four
// purchase buttons along the bottom, within reach of a thumb.

namespace engine {
class GameObject;
}

namespace pinloop {

engine::GameObject* BuildMainWindow(engine::GameObject* parent);

}  // namespace pinloop
