/*
 * Gives two ads enums their printable names and member lists through overloads, each backed by a
 * pair of arrays that must stay in the same order.
 */
#include "engine/ads/AdsTypes.h"

#include "engine/EnumNames.h"

namespace engine {

namespace {
constexpr std::array<AdPrecision, 4> kPrecisionMembers{AdPrecision::Unknown, AdPrecision::Estimated,
                                                       AdPrecision::PublisherProvided, AdPrecision::Precise};
constexpr std::array<std::string_view, 4> kPrecisionNames{"Unknown", "Estimated", "PublisherProvided", "Precise"};
constexpr std::array<ConsentStatus, 4> kConsentMembers{ConsentStatus::Unknown, ConsentStatus::NotRequired,
                                                       ConsentStatus::Required, ConsentStatus::Obtained};
constexpr std::array<std::string_view, 4> kConsentNames{"Unknown", "NotRequired", "Required", "Obtained"};
}  // namespace

std::string_view EnumName(AdPrecision value) { return NameOf(kPrecisionMembers, kPrecisionNames, value); }
// The argument's value is ignored; its type alone selects the overload. The span points at a
// constant with static storage, so it stays valid for the whole run.
std::span<const AdPrecision> EnumMembers(AdPrecision) { return kPrecisionMembers; }
std::string_view EnumName(ConsentStatus value) { return NameOf(kConsentMembers, kConsentNames, value); }
std::span<const ConsentStatus> EnumMembers(ConsentStatus) { return kConsentMembers; }

}  // namespace engine
