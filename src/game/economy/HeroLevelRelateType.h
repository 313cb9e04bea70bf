#pragma once
// The rules that tie runner levels to the track: how high a merge may go and
// at which level a normal summon arrives.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class HeroMaxLevelRelateType : std::int32_t { Fixed = 0, ChangeBySize = 1, Unlimited = 2 };
enum class HeroSummonLevelRelateType : std::int32_t { Fixed2One = 0, ChangeByHeroMax = 1, ChangeBySummonTimes = 2 };

std::string_view EnumName(HeroMaxLevelRelateType value);
std::span<const HeroMaxLevelRelateType> EnumMembers(HeroMaxLevelRelateType);
std::string_view EnumName(HeroSummonLevelRelateType value);
std::span<const HeroSummonLevelRelateType> EnumMembers(HeroSummonLevelRelateType);

}  // namespace pinloop
