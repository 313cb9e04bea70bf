#pragma once
// A small JSON file beside a screenshot that says what the scene puts where:
// for the background, the world, the track, the runners and the coin bar, a
// few pixels that show only that part and the colour each should have,
// worked out from the scene without GL (render::ScreenProbe). A check of the
// screenshot reads it and compares.
//
// {"width":540,"height":960,"status":"Ready",
//  "probes":[{"what":"track","x":120,"y":610,"rgb":[40,90,30]}, ...]}
//
// x and y count pixels from the picture's top-left corner, like the PNG.

#include <string>

namespace pinloop::desktop {

// The scene as it is now, for a screen of `width` x `height` pixels.
std::string ScreenshotInfoJson(int width, int height);

}  // namespace pinloop::desktop
