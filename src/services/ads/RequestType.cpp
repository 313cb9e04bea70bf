/*
 * Gives each request type its text name and lists the types, both from fixed arrays.
 */
#include "services/ads/RequestType.h"

#include <array>

#include "engine/EnumNames.h"

namespace pinloop {

namespace {
constexpr std::array<RequestType, 3> kMembers{RequestType::Inter, RequestType::Reward, RequestType::Banner};
// Same order as kMembers; a new type needs an entry at the same place in both.
constexpr std::array<std::string_view, 3> kNames{"Inter", "Reward", "Banner"};
}  // namespace

std::string_view EnumName(RequestType value) { return engine::NameOf(kMembers, kNames, value); }
std::span<const RequestType> EnumMembers(RequestType) { return kMembers; }

}  // namespace pinloop
