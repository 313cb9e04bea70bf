#pragma once
// A small JSON file beside a screenshot that says what the scene puts where:
// for the background, the world, the track, the runners, the coin bar, the
// main screen's income strip and the faces of its purchase buttons, a few
// pixels that show only that part and the colour each should have, worked
// out from the scene without GL (render::ScreenProbe); the purchase buttons
// shown; and the labels that should show (prices on those buttons, incomes
// in the strip) as rectangles of one colour behind their glyphs. A check of
// the screenshot reads it and compares.
//
// {"width":540,"height":960,"status":"Ready",
//  "probes":[{"what":"track","x":120,"y":610,"rgb":[40,90,30]},
//            {"what":"purchase","x":146,"y":885,"rgb":[67,181,85],"of":"mFreeRunner"}, ...],
//  "purchaseButtons":["mFreeLayout","mFreeRunner"],
//  "labels":[{"what":"price","of":"mFreeRunner","x":188,"y":884,"w":65,"h":40,"rgb":[49,131,62]}, ...]}
//
// x and y count pixels from the picture's top-left corner, like the PNG.

#include <string>

namespace pinloop::desktop {

// The scene as it is now, for a screen of `width` x `height` pixels.
std::string ScreenshotInfoJson(int width, int height);

}  // namespace pinloop::desktop
