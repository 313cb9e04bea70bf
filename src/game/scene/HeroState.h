/*
 * Names the states of a runner's view and declares their text and listing.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class HeroState : std::int32_t { None = 0, Merge = 1 };
std::string_view EnumName(HeroState value);
std::span<const HeroState> EnumMembers(HeroState);

}  // namespace pinloop
