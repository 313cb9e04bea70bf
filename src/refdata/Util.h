#pragma once
// Shared number, time, random and geometry helpers. Number texts never depend
// on the process locale.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace pinloop::Util {

// Amount suffixes by power of a thousand: "", K, M, B, T, aa..dz, fa..gz (no "e" codes).
inline constexpr std::size_t kSymbolCount = 161;
std::span<const std::string> Symbols();
// " B", " KB", " MB", " GB", " TB", " PB".
std::span<const std::string> Suffixes();

// Money text: below 1000 the (rounded) number; from 1000 three significant
// digits and a suffix ("1.23K", "180dt"). Ties round to even.
std::string ShortStr(double num, bool showDecimal = false, bool isFloor = false);
// num x 100, rounded half to even, and "%".
std::string PercentStr(double num);
// "1.50 KB": two decimals with groups and a byte suffix.
std::string BytesToReadableValue(std::int64_t number);
// d rounded to n significant digits.
double Retain(double d, int n);
int SelectMax(int one, int two);
int SelectMin(int one, int two);
// false, with an error logged and value 0, when str is not a number.
bool TryDoubleParse(std::string_view str, double& value);

// Remaining time: "MM:SS" below an hour, "H:MM:SS" below a day, "{d}D H:MM:SS"
// from a day; "--:--" for exactly 0 unless containZero.
std::string GetTimeDesc(float _second, bool containZero);
// Local date and time in seconds since the start of year 1.
std::int64_t CurrentSeconds();
double CurrentSecondsOfDouble();

// min..max, both included.
int RangeWithMax(int min, int max);
// A random horizontal velocity: inside the unit circle times a speed in [speedMin, speedMax].
engine::Vector3 RandomLevelSpeed(float speedMin, float speedMax);

// Quadratic Bezier point with control point `center`.
engine::Vector3 GetBezierPoint(engine::Vector3 start, engine::Vector3 end, engine::Vector3 center, float t);
// pos1 turned by `angle` degrees about centerPos: in the x-z plane with yAxis, else in the x-y plane.
engine::Vector3 GetRotPos(engine::Vector3 pos1, engine::Vector3 centerPos, float angle, bool yAxis);

}  // namespace pinloop::Util
