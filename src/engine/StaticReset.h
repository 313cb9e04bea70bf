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

// Runs every registered reset: all of the Scene phase, then all of the rest.
void ResetAll();

}  // namespace engine
