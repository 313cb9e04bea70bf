#pragma once
// One parsed row of a reference table: column name -> cell text.

#include <functional>
#include <map>
#include <string>

namespace pinloop {

// Transparent comparison, so cells are found by std::string_view without a copy.
using TableRow = std::map<std::string, std::string, std::less<>>;

}  // namespace pinloop
