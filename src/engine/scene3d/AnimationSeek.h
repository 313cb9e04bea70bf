#pragma once
// Posing an object at one moment of a clip: play it, set its time, apply the
// pose and stop. Used to show the start or end pose of a motion without
// playing it. A null player or an unknown clip changes nothing.

#include <string_view>

namespace engine {

class Animation;

// `seconds` into the clip; a negative value means its end. Without a name
// the default clip.
void SeekPos(Animation* animation, float seconds);
void SeekPos(Animation* animation, std::string_view name, float seconds);
// The same with a fraction of the clip's length (negative: the end).
void SeekProgress(Animation* animation, float fraction);
void SeekProgress(Animation* animation, std::string_view name, float fraction);

}  // namespace engine
