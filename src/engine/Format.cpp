/*
 * Expands numbered placeholders in one pass from left to right. Inserted values are not scanned
 * again, so braces inside an argument come out unchanged.
 */
#include "engine/Format.h"

#include <vector>

namespace engine {

std::string FormatList(std::string_view format, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the argument.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      // At most five digits are read, which keeps index from overflowing.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j < i + 6) {
        index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < values.size()) {
        out += values[index];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine
