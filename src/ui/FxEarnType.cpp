/*
 * Gives the earn text types their names and a list to iterate over.
 */
#include "ui/FxEarnType.h"

#include <array>

namespace pinloop {

namespace {
// Kept by hand: a new enumerator has to be added here and in EnumName.
constexpr std::array kEarnTypes{FxEarnType::Default, FxEarnType::Gold, FxEarnType::Silver, FxEarnType::Damage,
                                FxEarnType::HP};
}  // namespace

std::string_view EnumName(FxEarnType type) {
  switch (type) {
    case FxEarnType::Default: return "Default";
    case FxEarnType::Gold: return "Gold";
    case FxEarnType::Silver: return "Silver";
    case FxEarnType::Damage: return "Damage";
    case FxEarnType::HP: return "HP";
  }
  // Reached by a number cast to the enum that matches no member.
  return {};
}
// The unnamed parameter only selects the overload. The array has static storage, so the span stays
// valid.
std::span<const FxEarnType> EnumMembers(FxEarnType) { return kEarnTypes; }

}  // namespace pinloop
