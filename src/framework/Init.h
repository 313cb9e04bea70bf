#pragma once

namespace pinloop {

// Runs before the first scene is loaded: the global random generator gets
// its fixed seed, so gameplay randomness starts alike at every launch.
struct Init {
  static constexpr int kRandomSeed = 2199032;
  static void OnBeforeSceneLoadRuntimeMethod();
};

}  // namespace pinloop
