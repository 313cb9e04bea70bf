/*
 * Maps each profit buff to its name, its entry in the member list and its income factor; a value
 * outside the two enumerators gets an empty name and the neutral factor 1.
 */
#include "services/BuffType.h"

#include <array>

namespace pinloop {

namespace {
constexpr std::array<BuffType, 2> kBuffTypeMembers{BuffType::Profit_2, BuffType::Profit_5};
}  // namespace

std::string_view EnumName(BuffType value) {
  switch (value) {
    case BuffType::Profit_2:
      return "Profit_2";
    case BuffType::Profit_5:
      return "Profit_5";
  }
  return {};
}

std::span<const BuffType> EnumMembers(BuffType) { return kBuffTypeMembers; }

float BuffMultiplier(BuffType type) {
  switch (type) {
    case BuffType::Profit_2:
      return 2.0F;
    case BuffType::Profit_5:
      return 5.0F;
  }
  return 1.0F;
}

}  // namespace pinloop
