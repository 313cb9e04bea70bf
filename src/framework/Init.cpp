/*
 * Seeds the engine's random generator with a fixed constant between two log lines.
 */
#include "framework/Init.h"

#include "engine/Log.h"
#include "engine/Random.h"

namespace pinloop {

void Init::OnBeforeSceneLoadRuntimeMethod() {
  engine::Log::Info("Init Start");
  engine::Random::InitState(kRandomSeed);
  engine::Log::Info("Init End");
}

}  // namespace pinloop
