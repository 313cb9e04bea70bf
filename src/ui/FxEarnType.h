#pragma once
// What a floating earn text shows: its icon and its sign.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class FxEarnType : std::int32_t {
  Default = 0,
  Gold = 1,
  Silver = 2,
  Damage = 3,
  HP = 4,
};
std::string_view EnumName(FxEarnType type);
std::span<const FxEarnType> EnumMembers(FxEarnType);

}  // namespace pinloop
