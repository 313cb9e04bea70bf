#pragma once
// The profit buffs. The member names are part of the buffs' store keys.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class BuffType : std::int32_t { Profit_2 = 0, Profit_5 = 1 };

std::string_view EnumName(BuffType value);
std::span<const BuffType> EnumMembers(BuffType);

// The income factor of the buff while it is in effect: 2 or 5.
float BuffMultiplier(BuffType type);

}  // namespace pinloop
