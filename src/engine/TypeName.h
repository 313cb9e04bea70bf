#pragma once
// The simple (namespace-free) name of a type, for logs and scene object names.

#include <string>
#include <string_view>

namespace engine {

template <typename T>
constexpr std::string_view FullTypeName() {
  // GCC and Clang spell the type inside the function signature.
  std::string_view name = __PRETTY_FUNCTION__;
  const std::size_t start = name.find("T = ") + 4;
  const std::size_t end = name.find_first_of(";]", start);
  return name.substr(start, end - start);
}

template <typename T>
std::string TypeName() {
  std::string_view name = FullTypeName<T>();
  // Drop template arguments before looking for the last scope.
  const std::size_t angle = name.find('<');
  std::string_view head = angle == std::string_view::npos ? name : name.substr(0, angle);
  const std::size_t scope = head.rfind("::");
  if (scope != std::string_view::npos) name.remove_prefix(scope + 2);
  return std::string(name);
}

}  // namespace engine
