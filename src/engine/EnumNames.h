#pragma once
// Text form of enumerations. An enumeration with a name table declares, in its
// own namespace (found by argument-dependent lookup):
//
//   std::string_view EnumName(E value);   // the member's name, "" for a value without one
//   std::span<const E> EnumMembers(E);    // every named member; the argument only picks the overload
//
// and gets the parsers below. EnumName alone is enough for engine::ToText / Format.

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/NumberText.h"

namespace engine {

// The name of `value` in parallel tables of members and names; "" for none.
template <typename E, std::size_t N>
constexpr std::string_view NameOf(const std::array<E, N>& members, const std::array<std::string_view, N>& names, E value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (members[i] == value) return names[i];
  }
  return {};
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumName(e) } -> std::convertible_to<std::string_view>;
  { EnumMembers(e) } -> std::convertible_to<std::span<const E>>;
};

// The member with exactly this name (or this name in any ASCII letter case).
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  if (name.empty()) return std::nullopt;
  for (const E member : EnumMembers(E{})) {
    const std::string_view memberName = EnumName(member);
    if (ignoreCase ? EqualsIgnoreCase(memberName, name) : memberName == name) return member;
  }
  return std::nullopt;
}

// A member name, or a decimal value that fits the underlying type (it need not
// name a member: stored numbers may come from a newer build). White space
// around the text is ignored.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
  text = TrimSpaces(text);
  if (auto member = EnumFromName<E>(text, ignoreCase)) return member;
  using U = std::underlying_type_t<E>;
  const std::optional<std::int64_t> number = ParseInt64(text);
  if (!number) return std::nullopt;
  if (*number >= 0) {
    if (static_cast<std::uint64_t>(*number) > static_cast<std::uint64_t>(std::numeric_limits<U>::max())) {
      return std::nullopt;
    }
  } else if (!std::is_signed_v<U> || *number < static_cast<std::int64_t>(std::numeric_limits<U>::min())) {
    return std::nullopt;
  }
  return static_cast<E>(static_cast<U>(*number));
}

}  // namespace engine
