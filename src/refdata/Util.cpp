/*
 * Formats amounts, percentages, byte sizes and durations as text, and supplies rounding, parsing,
 * clock, random and vector helpers. The functions keep no state between calls apart from two
 * constant suffix tables, built on first use. The number formatters scale a value by a power of
 * ten or 1024, round it and append a suffix, and most of their branches keep casts and array
 * indexes in range.
 */
#include "refdata/Util.h"

#include <climits>
#include <cmath>
#include <limits>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/WallClock.h"

namespace pinloop::Util {
namespace {

// Nearest whole number, ties to even (the default floating-point rounding mode).
double RoundEven(double x) { return std::nearbyint(x); }

// -0 would show as "-0".
double NoNegativeZero(double x) { return x + 0.0; }

// Exact powers of ten up to 10^15, 10^22 (the largest exact one) beyond.
double Pow10(int n) {
  static constexpr std::array<double, 23> kExact{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n >= 0 && n < static_cast<int>(kExact.size())) return kExact[static_cast<std::size_t>(n)];
  return std::pow(10.0, n);
}

// Five short heads plus six letters times 26 make 5 + 156 = 161 entries, which has to equal
// kSymbolCount or the array is overrun or left with blanks.
std::array<std::string, kSymbolCount> BuildSymbols() {
  std::array<std::string, kSymbolCount> symbols;
  std::size_t i = 0;
  for (const char* head : {"", "K", "M", "B", "T"}) symbols[i++] = head;
  for (char first : {'a', 'b', 'c', 'd', 'f', 'g'}) {
    for (char second = 'a'; second <= 'z'; ++second) symbols[i++] = std::string{first, second};
  }
  return symbols;
}

}  // namespace

std::span<const std::string> Symbols() {
  // Static storage keeps the returned span valid after the call.
  static const std::array<std::string, kSymbolCount> symbols = BuildSymbols();
  return symbols;
}

std::span<const std::string> Suffixes() {
  static const std::array<std::string, 6> suffixes{" B", " KB", " MB", " GB", " TB", " PB"};
  return suffixes;
}

std::string ShortStr(double num, bool showDecimal, bool isFloor) {
  // Infinity and NaN have to leave before the exponent is cast to int below. Negative infinity
  // also reads "inf".
  if (std::isinf(num)) return "inf";
  if (std::isnan(num)) return "NaN";
  const auto whole = [isFloor](double x) { return isFloor ? std::floor(x) : RoundEven(x); };
  // Negative numbers of any size take this branch too, so they never get a suffix and never reach
  // log10.
  if (num < 1000) {
    const double r = showDecimal ? whole(num * 100) / 100 : whole(num);
    return engine::FormatGeneral(NoNegativeZero(r));
  }
  // e is the decimal exponent, g the suffix index and c the number of decimals that leaves three
  // digits. For 12345, e is 4, g is 1 and c is 1: 12.345 * 10 rounds to 123, which is shown as
  // "12.3K".
  const int e = static_cast<int>(std::floor(std::log10(num)));
  const int g = e / 3;
  const int c = 2 - e % 3;
  const double v = whole(num / Pow10(3 * g) * Pow10(c));
  const auto symbols = Symbols();
  // A finite double has an exponent of at most 308, so g stays at or below 102 and the fallback
  // only guards the index.
  const std::string& symbol = g < static_cast<int>(symbols.size()) ? symbols[static_cast<std::size_t>(g)] : "zz";
  return engine::FormatGeneral(v / Pow10(c)) + symbol;
}

// 0.125 gives 12.5, a tie, and so "12%".
std::string PercentStr(double num) { return engine::FormatGeneral(NoNegativeZero(RoundEven(num * 100))) + "%"; }

std::string BytesToReadableValue(std::int64_t number) {
  const auto suffixes = Suffixes();
  double unit = 1;  // 1024^i
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    // For 1536 the first test sees 1.5 and moves on, and the second sees less than 1 and prints
    // 1536 / 1024 with " KB". A negative number passes the first test and stays in bytes.
    if (static_cast<double>(number) / (unit * 1024) < 1) {
      return engine::FormatFixed(static_cast<double>(number) / unit, 2, true) + suffixes[i];
    }
    unit *= 1024;
  }
  // Reached from 1024^6 upwards, where the suffixes run out: the plain number is returned.
  return engine::FormatInt(number);
}

double Retain(double d, int n) {
  if (d == 0 || !std::isfinite(d)) return d;
  const double magnitude = std::fabs(d);
  // 1 / |d| overflows for the smallest subnormals; -log10 |d| is the same power there.
  double inverseLog = std::log10(1 / magnitude);
  if (!std::isfinite(inverseLog)) inverseLog = -std::log10(magnitude);
  // Wide: a large n must not overflow the count of decimals.
  const long long decimals =
      magnitude > 1 ? static_cast<long long>(n) - (static_cast<long long>(std::floor(std::log10(magnitude))) + 1)
                    : static_cast<long long>(n) + static_cast<long long>(std::floor(inverseLog));
  if (decimals >= 0) {
    // Beyond the range of a double's powers the value has no more digits to drop.
    if (decimals > 308) return d;
    // 0.01234 with n = 2 keeps 3 decimals: 12.34 rounds to 12 and gives 0.012. From 2^52 on a
    // double has no fraction left to round, so d is returned unchanged.
    const double scale = Pow10(static_cast<int>(decimals));
    const double scaled = d * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52) return d;
    return RoundEven(scaled) / scale;
  }
  if (-decimals > 308) return 0;
  // Digits left of the decimal point are cut toward zero: 1234 with n = 2 has a step of 100 and
  // becomes 1200.
  const double step = Pow10(static_cast<int>(-decimals));
  return NoNegativeZero(std::trunc(d / step) * step);
}

int SelectMax(int one, int two) { return one > two ? one : two; }
int SelectMin(int one, int two) { return one < two ? one : two; }

bool TryDoubleParse(std::string_view str, double& value) {
  if (const auto parsed = engine::ParseDouble(str)) {
    value = *parsed;
    return true;
  }
  value = 0;
  engine::Log::Error(std::string(str) + " Error:" + "Input string was not in a correct format.");
  return false;
}

std::string GetTimeDesc(float _second, bool containZero) {
  if (_second == 0 && !containZero) return "--:--";
  // A timer read just after it ran out is negative: it shows as zero.
  const double seconds = static_cast<double>(_second);
  // The negated comparison also sends NaN to 0, and the cap at 2^62 keeps the cast to a 64-bit
  // integer defined.
  const std::int64_t s = !(seconds > 0)      ? 0
                         : seconds >= 0x1p62 ? static_cast<std::int64_t>(0x1p62)
                                             : static_cast<std::int64_t>(seconds);
  // 3725 seconds leave 125 past the hour, so mm is "02", ss is "05" and the text is "1:02:05".
  const std::string mm = engine::FormatInt(s % 3600 / 60, 2);
  const std::string ss = engine::FormatInt(s % 60, 2);
  if (s < 3600) return mm + ":" + ss;
  if (s < 86400) return engine::Format("{0}:{1}:{2}", s / 3600, mm, ss);
  return engine::Format("{0}D {1}:{2}:{3}", s / 86400, s % 86400 / 3600, mm, ss);
}

std::int64_t CurrentSeconds() { return static_cast<std::int64_t>(engine::Clock::LocalSecondsSinceYearOne()); }

double CurrentSecondsOfDouble() { return engine::Clock::LocalSecondsSinceYearOne(); }

int RangeWithMax(int min, int max) {
  // Range leaves out its upper bound, hence the + 1: for 1 to 6 it is asked for 1 to 7.
  if (max < INT_MAX) return engine::Random::Range(min, max + 1);
  // max + 1 would overflow: shift the range down by one instead.
  if (min > INT_MIN) return engine::Random::Range(min - 1, max) + 1;
  return engine::Random::Range(min, max);
}

engine::Vector3 RandomLevelSpeed(float speedMin, float speedMax) {
  const engine::Random::Point2 point = engine::Random::InsideUnitCircle();
  const float speed = engine::Random::Range(speedMin, speedMax);
  // The point's y becomes z, which keeps the motion level. The point may lie anywhere in the
  // circle, so the resulting speed can be below speedMin.
  return {point.x * speed, 0, point.y * speed};
}

engine::Vector3 GetBezierPoint(engine::Vector3 start, engine::Vector3 end, engine::Vector3 center, float t) {
  // The three weights add up to 1: t = 0 gives start, t = 1 gives end, and t = 0.5 weighs them
  // 0.25, 0.5 and 0.25 with center in the middle. t is not clamped.
  const float u = 1 - t;
  return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

engine::Vector3 GetRotPos(engine::Vector3 pos1, engine::Vector3 centerPos, float angle, bool yAxis) {
  constexpr float kDeg2Rad = 3.14159265358979F / 180.0F;
  const float rad = angle * kDeg2Rad;
  const float cos = static_cast<float>(std::cos(static_cast<double>(rad)));
  const float sin = static_cast<float>(std::sin(static_cast<double>(rad)));
  // Only the offset from the centre is turned. With the centre at the origin, 90 degrees takes (1,
  // 0, 0) to about (0, 0, 1) with yAxis and (0, 1, 0) without; the remaining coordinate is taken
  // from centerPos, not pos1.
  const engine::Vector3 d = pos1 - centerPos;
  if (yAxis) {
    return {centerPos.x + d.x * cos - d.z * sin, centerPos.y, centerPos.z + d.z * cos + d.x * sin};
  }
  return {centerPos.x + d.x * cos - d.y * sin, centerPos.y + d.y * cos + d.x * sin, centerPos.z};
}

}  // namespace pinloop::Util
