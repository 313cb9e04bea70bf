#pragma once
// Window-system and driver libraries (D-Bus, Mesa) keep small allocations
// for the life of the process and free them never, or from code they have
// already unloaded. Under the leak checker of a sanitizer build the calls
// into them run inside a PlatformScope, so their allocations are not
// reported as ours; in other builds it does nothing.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define PINLOOP_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PINLOOP_LSAN 1
#endif
#endif

namespace pinloop::desktop {

class PlatformScope {
 public:
#ifdef PINLOOP_LSAN
  PlatformScope() { __lsan_disable(); }
  ~PlatformScope() { __lsan_enable(); }
#else
  // Not trivial, so a scope object is not an unused variable.
  PlatformScope() {}   // NOLINT(modernize-use-equals-default)
  ~PlatformScope() {}  // NOLINT(modernize-use-equals-default)
#endif
  PlatformScope(const PlatformScope&) = delete;
  PlatformScope& operator=(const PlatformScope&) = delete;
};

}  // namespace pinloop::desktop
