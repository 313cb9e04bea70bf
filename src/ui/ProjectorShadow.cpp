/*
 * Writes one log line at start and sets up nothing else.
 */
#include "ui/ProjectorShadow.h"

#include "engine/Log.h"

namespace pinloop {

void ProjectorShadow::Start() { engine::Log::Info("ProjectShadow Start"); }

}  // namespace pinloop
