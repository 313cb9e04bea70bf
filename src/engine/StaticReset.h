#pragma once
// One reset path for process-wide state (singleton slots, buses, registries),
// so a test can boot the game, quit, and boot it again in one process.

#include <functional>

namespace engine {

enum class ResetPhase {
  Scene = 0,    // scene objects and what runs on them: reset first
  Statics = 1,  // buses, singleton slots, registries
};

// Registers a reset function; returns true so it can initialise a static flag.
bool RegisterReset(ResetPhase phase, std::function<void()> reset);

// A function-local static that goes back to a fresh T with the other statics.
// Tag tells apart two uses of the same T.
template <typename T, typename Tag = T>
T& ResettableStatic() {
  static T value{};
  static const bool registered = RegisterReset(ResetPhase::Statics, [] { value = T{}; });
  (void)registered;
  return value;
}

// Runs every registered reset: all of the Scene phase, then all of the rest.
void ResetAll();

}  // namespace engine
