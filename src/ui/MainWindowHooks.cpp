/*
 * Keeps one shared hook table in the engine's resettable static storage.
 */
#include "ui/MainWindowHooks.h"

#include "engine/StaticReset.h"

namespace pinloop {

MainWindowHooks& MainWindowHooks::Current() { return engine::ResettableStatic<MainWindowHooks>(); }

}  // namespace pinloop
