#pragma once
// "{0}", "{1}" placeholder formatting, locale-independent. "{{" and "}}" stand
// for literal braces; a placeholder whose index has no argument stays as it is.

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/NumberText.h"

namespace engine {

inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(char c) { return std::string(1, c); }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
inline std::string ToText(double d) { return FormatGeneral(d, 15); }
inline std::string ToText(float f) { return FormatGeneral(f, 7); }
template <std::integral Int>
  requires(!std::same_as<Int, bool> && !std::same_as<Int, char>)
std::string ToText(Int i) {
  // Unsigned values above the signed range would turn negative through FormatInt.
  if constexpr (std::is_unsigned_v<Int>) {
    return std::to_string(static_cast<unsigned long long>(i));
  } else {
    return FormatInt(static_cast<long long>(i));
  }
}
// Enumerations with a name table provide `std::string_view EnumName(E)` in their namespace.
template <typename E>
  requires std::is_enum_v<E>
std::string ToText(E e) {
  return std::string(EnumName(e));
}

std::string FormatList(std::string_view format, std::initializer_list<std::string> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatList(format, {ToText(args)...});
}

}  // namespace engine
