/*
 * Checks the static helpers of Util by their results: number, percent, size and time texts,
 * rounding, parsing, clock seconds, random ranges and point geometry. Most tests walk a local
 * table of cases and stream the input into the failure message, so a failing row names itself. The
 * parse and clock tests also lean on the fixture, the first searching its log and the second
 * setting its clock before the calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "refdata/Util.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class UtilTest : public test::PinloopTest {};

TEST_F(UtilTest, ShortStr) {
  struct Case {
    double num;
    bool showDecimal;
    bool isFloor;
    const char* expected;
  };
  const double kMax = std::numeric_limits<double>::max();
  const double kInf = std::numeric_limits<double>::infinity();
  // Texts with a suffix keep three significant digits. Ties go to the even digit, so 2.5 gives 2
  // and 3.5 gives 4, while the floor flag cuts 1999 to 1.99K. Rounding does not move a text to the
  // next suffix: 999999 stays at 1000K. The largest double, about 1.797e308, is 179.7 times 1000
  // to the 102nd, and symbol 102 is dt.
  const std::vector<Case> cases = {
      {999, false, false, "999"},      {1000, false, false, "1K"},
      {2.5, false, false, "2"},        {3.5, false, false, "4"},
      {998.5, false, false, "998"},    {12.345, true, false, "12.34"},
      {12.349, true, true, "12.34"},   {-5000, false, false, "-5000"},
      {-2.5, false, false, "-2"},      {-0.3, false, false, "0"},
      {-0.001, true, false, "0"},      {0, false, false, "0"},
      {kMax, false, false, "180dt"},   {1999, false, false, "2K"},
      {1999, false, true, "1.99K"},    {999999, false, false, "1000K"},
      {999.5, false, false, "1000"},   {999.996, true, false, "1000"},
      {1234, false, false, "1.23K"},   {1234, true, false, "1.23K"},
      {12345, false, false, "12.3K"},  {123456, false, false, "123K"},
      {1500000, false, false, "1.5M"}, {2e12, false, false, "2T"},
      {1e15, false, false, "1aa"},     {2.5e15, false, true, "2.5aa"},
      {1e18, false, false, "1ab"},     {kInf, false, false, "inf"},
      {-kInf, true, true, "inf"},      {std::numeric_limits<double>::quiet_NaN(), false, false, "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Util::ShortStr(c.num, c.showDecimal, c.isFloor), c.expected)
        << c.num << " decimals=" << c.showDecimal << " floor=" << c.isFloor;
  }
}

// The 161 entries are the empty one, four up to T and six runs of 26 pairs: 1 + 4 + 6 * 26.
// Leaving out e puts fa at 5 + 4 * 26 = 109, straight after dz.
TEST_F(UtilTest, SymbolsSkipTheELetterAndEndAtGz) {
  const auto symbols = Util::Symbols();
  ASSERT_EQ(symbols.size(), 161U);
  const std::vector<std::pair<std::size_t, std::string>> marks = {
      {0, ""}, {1, "K"}, {4, "T"}, {5, "aa"}, {30, "az"}, {31, "ba"}, {108, "dz"}, {109, "fa"}, {160, "gz"}};
  for (const auto& [index, symbol] : marks) EXPECT_EQ(symbols[index], symbol) << index;
  const std::set<std::string> distinct(symbols.begin(), symbols.end());
  EXPECT_EQ(distinct.size(), symbols.size());
  for (const std::string& symbol : symbols) EXPECT_FALSE(!symbol.empty() && symbol[0] == 'e') << symbol;
}

TEST_F(UtilTest, GetTimeDesc) {
  struct Case {
    float seconds;
    bool containZero;
    const char* expected;
  };
  // Fractions are dropped, hours appear from 3600 s and days from 86400 s; 90061 is 86400 + 3600 +
  // 60 + 1. Zero without the flag gives dashes, whereas 0.5, negative input and NaN give 00:00.
  const std::vector<Case> cases = {
      {0, false, "--:--"},          {0, true, "00:00"},
      {59.9F, false, "00:59"},      {0.5F, false, "00:00"},
      {61, false, "01:01"},         {3599, false, "59:59"},
      {3600, false, "1:00:00"},     {3661, false, "1:01:01"},
      {7199, false, "1:59:59"},     {7322, false, "2:02:02"},
      {86399, false, "23:59:59"},   {86400, false, "1D 0:00:00"},
      {90061, false, "1D 1:01:01"}, {-61, false, "00:00"},
      {-0.5F, true, "00:00"},       {std::numeric_limits<float>::quiet_NaN(), false, "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Util::GetTimeDesc(c.seconds, c.containZero), c.expected) << c.seconds;
  }
  // Far beyond any timer: still a well-formed text.
  EXPECT_NE(Util::GetTimeDesc(std::numeric_limits<float>::max(), false).find("D "), std::string::npos);
}

TEST_F(UtilTest, PercentStrRoundsHalfToEven) {
  // 0.125 scales to the tie 12.5 and goes to the even 12. A small negative number loses its minus
  // sign.
  const std::vector<std::pair<double, const char*>> cases = {
      {0.5, "50%"}, {0.125, "12%"}, {0.135, "14%"}, {1.005, "100%"}, {0, "0%"}, {-0.001, "0%"}, {2.5, "250%"}};
  for (const auto& [num, expected] : cases) EXPECT_EQ(Util::PercentStr(num), expected) << num;
  EXPECT_EQ(Util::PercentStr(0.5F), "50%");
}

TEST_F(UtilTest, BytesToReadableValue) {
  // 2 to the 50th. At 1024 times that the text is the plain integer, so 2 to the 60th shows all
  // its digits.
  const std::int64_t kPb = std::int64_t{1} << 50;
  const std::vector<std::pair<std::int64_t, const char*>> cases = {
      {0, "0.00 B"},
      {1023, "1,023.00 B"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      {1048575, "1,024.00 KB"},  // two decimals round up without moving to MB
      {kPb + kPb / 2, "1.50 PB"},
      {kPb * 1024, "1152921504606846976"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {-5, "-5.00 B"},
  };
  for (const auto& [number, expected] : cases) EXPECT_EQ(Util::BytesToReadableValue(number), expected) << number;
}

TEST_F(UtilTest, RetainKeepsSignificantDigits) {
  struct Case {
    double d;
    int n;
    double expected;
  };
  // n counts significant digits: 1234.5678 has four before the point, so 6 leaves two decimals.
  // For 123456 and 2 the decimals are 2 - 6 = -4, and 12.3456 is cut to 12, then scaled back to
  // 120000.
  const std::vector<Case> cases = {
      {0, 3, 0},
      {1234.5678, 6, 1234.57},
      {12.345, 4, 12.34},  // 1234.5 after scaling: a tie, to even
      {2.5, 1, 2},
      {0.5, 0, 0},
      {0.012345, 2, 0.012},
      {1, 3, 1},
      {123456, 2, 120000},  // negative decimals truncate toward zero
      {-98765, 2, -98000},
      {25, 1, 20},
      {1e-20, 3, 1e-20},
      {1.23456e300, 2, 1.2e300},
      {1e300, -400, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Util::Retain(c.d, c.n), c.expected) << c.d << " " << c.n;

  // Inputs a formula would turn into overflow or an invalid conversion.
  EXPECT_TRUE(std::isnan(Util::Retain(std::numeric_limits<double>::quiet_NaN(), 3)));
  EXPECT_TRUE(std::isinf(Util::Retain(std::numeric_limits<double>::infinity(), 3)));
  EXPECT_EQ(Util::Retain(5e-324, 2), 5e-324);
  EXPECT_EQ(Util::Retain(0.3, INT_MAX), 0.3);
  EXPECT_EQ(Util::Retain(12345, INT_MIN), 0);
}

TEST_F(UtilTest, TryDoubleParse) {
  // Starts at a value neither call yields, so both writes show; the failed parse overwrites the
  // 1.5 with 0.
  double value = -1;
  EXPECT_TRUE(Util::TryDoubleParse(" 1.5 ", value));
  EXPECT_EQ(value, 1.5);
  EXPECT_FALSE(Util::TryDoubleParse("1.5x", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "1.5x Error:Input string was not in a correct format."));
}

TEST_F(UtilTest, SelectMaxMin) {
  EXPECT_EQ(Util::SelectMax(3, -4), 3);
  EXPECT_EQ(Util::SelectMin(3, -4), -4);
}

TEST_F(UtilTest, CurrentSecondsCountLocalTimeFromYearOne) {
  // 2026-01-01 00:00 UTC is 63,902,822,400 s after 0001-01-01 00:00.
  Clock().Set(1767225600.75);
  Clock().SetUtcOffset(3600);
  // The local offset is added to the count. The whole-second form drops the .75 instead of
  // rounding it up.
  EXPECT_EQ(Util::CurrentSeconds(), 63902822400 + 3600);
  EXPECT_DOUBLE_EQ(Util::CurrentSecondsOfDouble(), 63902822400.75 + 3600);
}

TEST_F(UtilTest, RangeWithMaxIncludesBothEnds) {
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Util::RangeWithMax(3, 3), 3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Util::RangeWithMax(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  std::set<int> top;
  // An upper bound made exclusive by adding 1 would overflow int here.
  for (int i = 0; i < 200; ++i) top.insert(Util::RangeWithMax(INT_MAX - 1, INT_MAX));
  EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
}

TEST_F(UtilTest, RandomLevelSpeedIsHorizontalAndBounded) {
  for (int i = 0; i < 100; ++i) {
    const engine::Vector3 v = Util::RandomLevelSpeed(2, 3);
    EXPECT_EQ(v.y, 0);
    EXPECT_LE(std::hypot(v.x, v.z), 3.0F + 1e-5F);
  }
}

TEST_F(UtilTest, Geometry) {
  const engine::Vector3 start{0, 0, 0}, end{4, 0, 0}, center{2, 2, 0};
  EXPECT_EQ(Util::GetBezierPoint(start, end, center, 0), start);
  EXPECT_EQ(Util::GetBezierPoint(start, end, center, 1), end);
  // Quadratic weights at one half are 1/4, 1/2 and 1/4: x is 0 + 1 + 1 and y is half of the
  // centre's 2.
  EXPECT_EQ(Util::GetBezierPoint(start, end, center, 0.5F), (engine::Vector3{2, 1, 0}));

  const auto near = [](engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-5F && std::fabs(a.y - b.y) < 1e-5F && std::fabs(a.z - b.z) < 1e-5F;
  };
  // Quarter turns: about y in the x-z plane (y taken from the centre), about z in the x-y plane.
  EXPECT_TRUE(near(Util::GetRotPos({2, 5, 1}, {1, 2, 1}, 90, true), {1, 2, 2}));
  // The offset (1, 0) turns to (0, 1), giving y = 1 + 1; z comes from the centre, 3 rather than 7.
  EXPECT_TRUE(near(Util::GetRotPos({2, 1, 7}, {1, 1, 3}, 90, false), {1, 2, 3}));
  EXPECT_TRUE(near(Util::GetRotPos({2, 1, 7}, {1, 1, 3}, -180, false), {0, 1, 3}));
}

}  // namespace
}  // namespace pinloop
