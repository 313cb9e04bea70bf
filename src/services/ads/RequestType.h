#pragma once
// The kinds of advert request the handler paces.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class RequestType : std::int32_t { Inter = 0, Reward = 1, Banner = 2 };

std::string_view EnumName(RequestType value);
std::span<const RequestType> EnumMembers(RequestType);

}  // namespace pinloop
