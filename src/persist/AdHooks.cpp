#include "persist/AdHooks.h"

#include "engine/StaticReset.h"

namespace pinloop {

AdHooks& AdHooks::Current() {
  struct Tag {};
  return engine::ResettableStatic<AdHooks, Tag>();
}

}  // namespace pinloop
