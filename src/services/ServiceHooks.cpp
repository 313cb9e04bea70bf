/*
 * Hands out the one shared hook set, kept in a resettable static.
 */
#include "services/ServiceHooks.h"

#include "engine/StaticReset.h"

namespace pinloop {

ServiceHooks& ServiceHooks::Current() { return engine::ResettableStatic<ServiceHooks>(); }

}  // namespace pinloop
