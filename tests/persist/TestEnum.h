#pragma once
// A small enumeration with a name table, for the enum keys.

#include <array>
#include <span>
#include <string_view>

namespace pinloop::test {

enum class Fruit { Apple = 0, Pear = 1, Plum = 5 };

inline constexpr std::array kFruits{Fruit::Apple, Fruit::Pear, Fruit::Plum};

inline std::string_view EnumName(Fruit f) {
  switch (f) {
    case Fruit::Apple:
      return "Apple";
    case Fruit::Pear:
      return "Pear";
    case Fruit::Plum:
      return "Plum";
  }
  return "";
}
inline std::span<const Fruit> EnumMembers(Fruit) { return kFruits; }

}  // namespace pinloop::test
