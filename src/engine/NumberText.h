#pragma once
// Number <-> text conversions that never depend on the process locale:
// "." is always the decimal point, "," the group separator, "-" the sign.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// General format: rounded to `digits` significant digits, no trailing zeros,
// no group separators; exponent form (1.5E+20, 1E-05) when the rounded
// magnitude is 10^digits or more, or below 0.0001. "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(double value, int digits = 15);

// The same text in a buffer of its own, for a caller that copies it at once
// (no string made and freed per call).
struct GeneralText {
  // Longer than the longest text (24 chars): digits are moved in whole blocks.
  static constexpr std::size_t kCapacity = 48;
  char data[kCapacity];
  std::size_t size = 0;
  std::string_view view() const { return {data, size}; }
};
GeneralText FormatGeneralText(double value, int digits = 15);

// Fixed number of decimals ("%.*f" without locale), optionally with "," groups.
std::string FormatFixed(double value, int decimals, bool groups = false);

// Decimal integer text, at least `minDigits` digits ("0000" style padding).
std::string FormatInt(long long value, int minDigits = 1);

std::string_view TrimSpaces(std::string_view text);

// Whole text must be a number, surrounding white space allowed, an optional
// leading sign. Accepts the forms FormatGeneral writes.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// Case-insensitive ASCII comparison.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
