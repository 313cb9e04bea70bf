#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// The exact "%.*g" text of to_chars, for the cases the fast path leaves.
char* GeneralExact(char* out, char* last, double value, int digits) {
  char* const end = std::to_chars(out, last, value, std::chars_format::general, digits).ptr;
  for (char* c = out; c != end; ++c) {
    if (*c == 'e') *c = 'E';
  }
  return end;
}

__extension__ using Uint128 = unsigned __int128;

constexpr int kMaxPow10 = 38;  // the largest power of ten below 2^128

template <typename T, std::size_t N>
constexpr std::array<T, N> PowersOfTen() {
  std::array<T, N> table{};
  T p = 1;
  for (auto& entry : table) {
    entry = p;
    p *= 10;
  }
  return table;
}

constexpr auto kPow10 = PowersOfTen<Uint128, kMaxPow10 + 1>();
Uint128 Pow10(int n) { return kPow10[static_cast<std::size_t>(n)]; }

int BitLength(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 128 - __builtin_clzll(high);
  const auto low = static_cast<std::uint64_t>(v);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Powers of ten that are exact doubles, to place a value among them exactly.
constexpr int kMaxExactPow10 = 22;
constexpr auto kPow10Double = PowersOfTen<double, kMaxExactPow10 + 1>();

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(char* out, std::uint32_t v) {
  out[0] = kDigitPairs[v * 2];
  out[1] = kDigitPairs[v * 2 + 1];
}

// Exactly eight digits of v < 10^8; 32-bit steps are cheaper than 64-bit ones.
void WriteEight(char* out, std::uint32_t v) {
  const std::uint32_t high = v / 10000;
  const std::uint32_t low = v % 10000;
  WritePair(out, high / 100);
  WritePair(out + 2, high % 100);
  WritePair(out + 4, low / 100);
  WritePair(out + 6, low % 100);
}

// Exactly `count` digits of v < 10^count, count <= 9 (leading zeros kept).
void WriteSmall(char* out, std::uint32_t v, int count) {
  char* o = out + count;
  while (count >= 2) {
    o -= 2;
    WritePair(o, v % 100);
    v /= 100;
    count -= 2;
  }
  if (count == 1) *--o = static_cast<char>('0' + v);
}

// Exactly `count` decimal digits of q < 10^count, count <= 17 (leading zeros kept).
void WriteDigits(char* out, std::uint64_t q, int count) {
  if (count <= 8) {
    WriteSmall(out, static_cast<std::uint32_t>(q), count);
    return;
  }
  const std::uint64_t high = q / 100000000;
  WriteSmall(out, static_cast<std::uint32_t>(high), count - 8);
  WriteEight(out + count - 8, static_cast<std::uint32_t>(q - high * 100000000));
}

// The value's `digits` significant digits, correctly rounded (ties to even,
// as to_chars does), worked out exactly in 128-bit integers: the value is
// M * 2^e, and the digits are M * 2^e * 10^k rounded, for the k that gives
// `digits` of them. The digits are q, without its trailing zeros: `count` of
// them. False where that does not fit (far from 1; then to_chars).
bool ExactDigits(double magnitude, int digits, std::uint64_t& q, int& count, int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;
  // floor(log10(2^(e+52))): log10 of the value is this or one more.
  int decimal = ((e + 52) * 78913) >> 18;
  // Between exact powers of ten the comparison settles which, with no retry.
  if (decimal >= 0 && decimal < kMaxExactPow10 && magnitude >= kPow10Double[static_cast<std::size_t>(decimal + 1)]) {
    ++decimal;
  }
  const Uint128 low = Pow10(digits - 1);
  const Uint128 high = Pow10(digits);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = digits - 1 - decimal;
    Uint128 quotient = 0;
    bool roundUp = false;
    if (k >= 0 && k < 20 && e < 0 && e > -128) {
      // Numbers of a few digits before the point: one 64-bit product over a power of two.
      const Uint128 num = Uint128{mantissa} * static_cast<std::uint64_t>(Pow10(k));
      const int shift = -e;
      quotient = num >> shift;
      const Uint128 r = num & ((Uint128{1} << shift) - 1);
      const Uint128 half = Uint128{1} << (shift - 1);
      roundUp = r > half || (r == half && (quotient & 1) == 1);
    } else {
      if (k > kMaxPow10 || -k > kMaxPow10) return false;
      Uint128 num = mantissa;
      Uint128 den = 1;
      if (k > 0) {
        if (53 + BitLength(Pow10(k)) > 127) return false;
        num *= Pow10(k);
      } else if (k < 0) {
        den = Pow10(-k);
      }
      if (e > 0) {
        if (BitLength(num) + e > 127) return false;
        num <<= e;
      } else if (e < 0) {
        if (BitLength(den) - e > 127) return false;
        den <<= -e;
      }
      quotient = num / den;
      const Uint128 r = num - quotient * den;
      roundUp = r > den - r || (r == den - r && quotient % 2 == 1);
    }
    if (quotient < low) {
      --decimal;
      continue;
    }
    if (quotient >= high) {
      ++decimal;
      continue;
    }
    if (roundUp) ++quotient;
    if (quotient == high) {
      quotient = low;
      ++decimal;
    }
    q = static_cast<std::uint64_t>(quotient);
    count = digits;
    while (count > 1 && q % 10 == 0) {
      q /= 10;
      --count;
    }
    exponent = decimal;
    return true;
  }
  return false;
}

}  // namespace

namespace {

// The text is at most 17 digits, sign, point and a three-digit exponent; the
// buffer must hold GeneralText's capacity, which leaves room for moves of whole blocks.
char* WriteGeneral(char* out, char* last, double value, int digits) {
  constexpr auto copy = [](char* to, std::string_view text) { return std::copy(text.begin(), text.end(), to); };
  if (std::isnan(value)) return copy(out, "NaN");
  if (std::isinf(value)) return copy(out, value > 0 ? "Infinity" : "-Infinity");
  // Past 17 digits a double has nothing more to say; the buffer holds that many.
  digits = std::clamp(digits, 1, 17);
  // Zero and numbers below the normal range go to to_chars.
  if (!(std::fabs(value) >= std::numeric_limits<double>::min())) return GeneralExact(out, last, value, digits);
  std::uint64_t q = 0;
  int count = 0;
  int exponent = 0;
  if (!ExactDigits(std::fabs(value), digits, q, count, exponent)) return GeneralExact(out, last, value, digits);
  char* o = out;
  if (value < 0) *o++ = '-';
  if (exponent < -4 || exponent >= digits) {
    if (count > 1) {
      // The first digit goes before the point.
      WriteDigits(o + 1, q, count);
      o[0] = o[1];
      o[1] = '.';
      o += count + 1;
    } else {
      WriteDigits(o++, q, 1);
    }
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    if (e >= 100) *o++ = static_cast<char>('0' + e / 100);
    *o++ = static_cast<char>('0' + e / 10 % 10);
    *o++ = static_cast<char>('0' + e % 10);
  } else if (exponent >= 0) {
    const int whole = exponent + 1;
    if (count <= whole) {
      WriteDigits(o, q, count);
      std::fill(o + count, o + whole, '0');
      o += whole;
    } else {
      // All digits, then the fraction one place on for the point: the
      // buffer has room for a whole 16-byte move past the last digit.
      WriteDigits(o, q, count);
      char fraction[16];
      std::memcpy(fraction, o + whole, sizeof fraction);
      std::memcpy(o + whole + 1, fraction, sizeof fraction);
      o[whole] = '.';
      o += count + 1;
    }
  } else {
    *o++ = '0';
    *o++ = '.';
    const int zeros = -exponent - 1;
    std::fill(o, o + zeros, '0');
    o += zeros;
    WriteDigits(o, q, count);
    o += count;
  }
  return o;
}

}  // namespace

std::string FormatGeneral(double value, int digits) {
  char buf[GeneralText::kCapacity];
  return std::string(buf, WriteGeneral(buf, buf + sizeof buf, value, digits));
}

GeneralText FormatGeneralText(double value, int digits) {
  GeneralText text;
  text.size = static_cast<std::size_t>(WriteGeneral(text.data, text.data + sizeof text.data, value, digits) - text.data);
  return text;
}

std::string FormatFixed(double value, int decimals, bool groups) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The largest double has 309 integer digits; the buffer holds those and the decimals.
  decimals = std::clamp(decimals, 0, 60);
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string text(buf, result.ptr);
  if (!groups) return text;
  const std::size_t start = text[0] == '-' ? 1 : 0;
  std::size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  for (std::size_t i = end; i > start + 3; i -= 3) text.insert(i - 3, 1, ',');
  return text;
}

std::string FormatInt(long long value, int minDigits) {
  const bool negative = value < 0;
  // Through unsigned so that the most negative value has a magnitude too.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string_view TrimSpaces(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

// Splits off a leading sign; from_chars takes "-" but not "+".
std::string_view StripPlus(std::string_view text, bool& negative) {
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  return text;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
  text = TrimSpaces(text);
  bool negative = false;
  std::string_view digits = StripPlus(text, negative);
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  unsigned long long magnitude = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
  const unsigned long long maxPositive = static_cast<unsigned long long>(std::numeric_limits<Int>::max());
  if (negative) {
    if (magnitude > maxPositive + 1) return std::nullopt;
    return static_cast<Int>(0 - static_cast<long long>(magnitude - 1) - 1);
  }
  if (magnitude > maxPositive) return std::nullopt;
  return static_cast<Int>(magnitude);
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
  text = TrimSpaces(text);
  bool negative = false;
  std::string_view body = StripPlus(text, negative);
  if (body.empty()) return std::nullopt;
  const double sign = negative ? -1.0 : 1.0;
  if (EqualsIgnoreCase(body, "infinity") || EqualsIgnoreCase(body, "inf") || body == "\u221E") {
    return sign * std::numeric_limits<double>::infinity();
  }
  if (EqualsIgnoreCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  // from_chars would take "inf"/"nan" spellings we handled above, and hex only
  // with chars_format::hex; a leading digit or point is required here.
  if (!((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (result.ptr != body.data() + body.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow becomes infinity, underflow zero, as a parser of real numbers would.
    const std::size_t exp = body.find_first_of("eE");
    const bool tiny = exp != std::string_view::npos ? (exp + 1 < body.size() && body[exp + 1] == '-')
                                                     : (body.front() == '.' || body.substr(0, 2) == "0.");
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    return std::nullopt;
  }
  return sign * value;
}

std::optional<float> ParseFloat(std::string_view text) {
  const auto value = ParseDouble(text);
  if (!value) return std::nullopt;
  // Values up to half a step past the largest float still round to it.
  const double max = std::numeric_limits<float>::max();
  const double limit = max + std::ldexp(1.0, 103);
  if (*value >= limit) return std::numeric_limits<float>::infinity();
  if (*value <= -limit) return -std::numeric_limits<float>::infinity();
  if (*value > max) return std::numeric_limits<float>::max();
  if (*value < -max) return -std::numeric_limits<float>::max();
  return static_cast<float>(*value);
}

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

}  // namespace engine
