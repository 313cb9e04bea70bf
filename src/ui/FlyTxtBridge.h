#pragma once
// Floating texts for owners that follow them with a callback rather than as
// an IFlyTxtParent (the world scene's hooks): the callback is held by a
// small owner component on the text's own object, so it lives and goes with
// the text.

#include <functional>

namespace engine {
class GameObject;
}

namespace pinloop {

// Gives a pooled flat or 3D text its amount; onEnd runs when the text ends
// by itself, given the text (null when its destruction was asked), so it
// need not look the text up. False when the object is not a floating text.
bool SetEarnText(engine::GameObject& text, double gain, std::function<void(engine::GameObject*)>&& onEnd);
// Ends the text at once, without its onEnd: the caller already knows.
void ClearEarnText(engine::GameObject& text);

}  // namespace pinloop
