/*
 * Gives the two level rule enums printable names and lists of their members. The argument's enum
 * type selects the overload; EnumMembers ignores the value and returns a view of a constant array,
 * so the span stays valid for the whole run.
 */
#include "game/economy/HeroLevelRelateType.h"

#include <array>

namespace pinloop {

namespace {
// Both lists follow the numeric order 0, 1, 2 and are kept by hand: a new enumerator has to be
// added here and to the matching EnumName switch.
constexpr std::array<HeroMaxLevelRelateType, 3> kMaxMembers{
    HeroMaxLevelRelateType::Fixed, HeroMaxLevelRelateType::ChangeBySize, HeroMaxLevelRelateType::Unlimited};
constexpr std::array<HeroSummonLevelRelateType, 3> kSummonMembers{HeroSummonLevelRelateType::Fixed2One,
                                                                  HeroSummonLevelRelateType::ChangeByHeroMax,
                                                                  HeroSummonLevelRelateType::ChangeBySummonTimes};
}  // namespace

std::string_view EnumName(HeroMaxLevelRelateType value) {
  switch (value) {
    case HeroMaxLevelRelateType::Fixed:
      return "Fixed";
    case HeroMaxLevelRelateType::ChangeBySize:
      return "ChangeBySize";
    case HeroMaxLevelRelateType::Unlimited:
      return "Unlimited";
  }
  // Reached by a number cast to the enum that matches no enumerator; the caller gets an empty
  // name.
  return {};
}
std::span<const HeroMaxLevelRelateType> EnumMembers(HeroMaxLevelRelateType) { return kMaxMembers; }

std::string_view EnumName(HeroSummonLevelRelateType value) {
  switch (value) {
    case HeroSummonLevelRelateType::Fixed2One:
      return "Fixed2One";
    case HeroSummonLevelRelateType::ChangeByHeroMax:
      return "ChangeByHeroMax";
    case HeroSummonLevelRelateType::ChangeBySummonTimes:
      return "ChangeBySummonTimes";
  }
  return {};
}
std::span<const HeroSummonLevelRelateType> EnumMembers(HeroSummonLevelRelateType) { return kSummonMembers; }

}  // namespace pinloop
