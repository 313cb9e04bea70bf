#pragma once
// The debug switch is fixed when the program is built: builds that define
// PINLOOP_DEBUG_MENU as 1 (or without a value) carry the debug menu; a build
// that leaves it out, or sets 0, is a release build and keeps the menu inert.

#ifndef PINLOOP_DEBUG_MENU
#define PINLOOP_DEBUG_MENU 0
#endif

namespace pinloop {

inline constexpr bool kDebugMenuBuild = (PINLOOP_DEBUG_MENU) != 0;

}  // namespace pinloop
