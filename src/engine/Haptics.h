#pragma once
// Haptic feedback. Phones vibrate; the hosts here record each request so
// tests can see it, and the desktop player shows a short cue.

#include <functional>
#include <vector>

namespace engine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

namespace Haptics {
void Init();
bool IsInitialized();
void Play(HapticType type);
const std::vector<HapticType>& Played();
// The desktop host installs a cue; null removes it.
void SetOutput(std::function<void(HapticType)> output);
}  // namespace Haptics

}  // namespace engine
