/*
 * Poses an object at one moment of a clip through its player, leaving no clip playing; the public
 * functions differ only in clip name and unit.
 */
#include "engine/scene3d/AnimationSeek.h"

#include "engine/scene3d/Animation.h"

namespace engine {

namespace {
void Seek(Animation* animation, std::string_view name, float value, bool fraction) {
  if (animation == nullptr || !animation->Play(name)) return;
  AnimationState* state = animation->GetState(name);
  const float length = state->length();
  // For a 2 second clip, fraction 0.25 gives 0.5 and any negative value gives 2.
  state->time = value < 0 ? length : (fraction ? value * length : value);
  // Sample poses current(), hence Play before it and Stop after.
  animation->Sample();
  animation->Stop(name);
}
}  // namespace

void SeekPos(Animation* animation, float seconds) {
  if (animation != nullptr) Seek(animation, animation->defaultClipName(), seconds, false);
}
void SeekPos(Animation* animation, std::string_view name, float seconds) { Seek(animation, name, seconds, false); }
void SeekProgress(Animation* animation, float fraction) {
  if (animation != nullptr) Seek(animation, animation->defaultClipName(), fraction, true);
}
void SeekProgress(Animation* animation, std::string_view name, float fraction) {
  Seek(animation, name, fraction, true);
}

}  // namespace engine
