/*
 * Pins down the conversions between numbers and text: general, fixed and integer formatting,
 * parsing of floating-point and integer texts, and two small text helpers. Most tests walk a table
 * of inputs and expected results. FormatGeneral is also compared with std::to_chars over thousands
 * of generated values, and its output is parsed and formatted again to show that the text is
 * stable. The last test repeats some conversions under a locale with a decimal comma; that locale
 * is state of the whole process, so its fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "engine/NumberText.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberTextTest, FormatGeneral) {
  struct Case {
    double value;
    const char* text;
  };
  // Without a digit count 15 significant digits are used, so 0.1 + 0.2, which is
  // 0.30000000000000004 as a double, gives "0.3". Exponents start at 1E+15 and below 0.0001, and
  // have a sign and at least two digits.
  const Case cases[] = {
      {0.1, "0.1"},
      {0, "0"},
      {-2.5, "-2.5"},
      {1e20, "1E+20"},
      {1e15, "1E+15"},
      {999999999999999.0, "999999999999999"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {1e100, "1E+100"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456.7, "123456.7"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.text;
    // FormatGeneralText gives the same text in an object read through view(), so both forms are
    // held to one table.
    EXPECT_EQ(FormatGeneralText(c.value).view(), c.text) << c.text;
  }
  EXPECT_EQ(FormatGeneral(3.14159, 3), "3.14");
  // The limit for exponents follows the digit count: 1234 has four digits before the point, more
  // than the two asked for.
  EXPECT_EQ(FormatGeneral(1234.0, 2), "1.2E+03");
}

// The text must be that of the exact value rounded, whatever way it is made:
// compared with to_chars over values of every kind, ties and near ties
// among them, for every digit count.
TEST(NumberTextTest, FormatGeneralIsTheCorrectlyRoundedText) {
  // to_chars rounds the exact binary value. For finite values its text differs from the expected
  // form only in the lower-case e, which the loop replaces.
  const auto reference = [](double value, int digits) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string text(buf, result.ptr);
    for (char& c : text) c = c == 'e' ? 'E' : c;
    return text;
  };
  // 0.125 lies exactly between 0.12 and 0.13, while 99.95 has no exact double and is only close to
  // a tie. 0x1p64 - 2048 and 0x1p127 - 0x1p74 are the doubles just below those powers of two.
  std::vector<double> values = {0.125, 2.5, 0.5, 1234.5, 9.5, 99.95, 0.015, 1e15 - 0.5, 999999999999999.5, 9.999999999999995,
                                0.1 + 0.2, 1e-300, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -0.0, 0.0,
                                125, 135, -2500, 1e30, 0x1p64, 0x1p64 - 2048, 0x1p127, 0x1p127 - 0x1p74, 1.7e38};
  // Each power of ten and its neighbours, on both sides of those that are exact doubles (up to 1e22).
  for (int p = -30; p <= 30; ++p) {
    const double ten = std::pow(10.0, p);
    values.insert(values.end(), {ten, std::nextafter(ten, 0.0), std::nextafter(ten, kInf)});
  }
  // The fixed seed brings a failing value up again on the next run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 10000; ++i) {
    std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    // Random bits can also form NaN or an infinity, which to_chars spells differently from
    // FormatGeneral, so these stay in the table test above.
    if (std::isfinite(any)) values.push_back(any);
    // Earnings and balances: sums of prices, decimals of a few places, powers of ten and their neighbours.
    values.push_back(225.0 * std::pow(3.9, static_cast<double>(random() % 200)) * static_cast<double>(random() % 1000 + 1));
    values.push_back(static_cast<double>(random() % 100000000) / 1000.0);
    // Whole numbers, small and past 2^64, many ending in ties at some digit count.
    values.push_back(static_cast<double>(random() % 100000) * 5.0);
    // The shift leaves 53 bits, as many as a double holds exactly, so the conversion doesn't
    // round. Scaling by up to 2^89 then gives whole numbers of up to 142 bits.
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 90)));
    // The remainder is made an int before 20 is subtracted, because an unsigned value below 20
    // would wrap round. The exponents run from -20 to 19.
    const double ten = std::pow(10.0, static_cast<double>(static_cast<int>(random() % 40) - 20));
    values.push_back(std::nextafter(ten, 0.0));
    values.push_back(ten * 1.5);
  }
  for (const double value : values) {
    // 17 digits are enough to tell any two doubles apart, so higher counts add nothing here.
    for (int digits = 1; digits <= 17; ++digits) {
      ASSERT_EQ(FormatGeneral(value, digits), reference(value, digits)) << digits << " digits of " << reference(value, 17);
      // The buffered form holds the longest texts (17 digits, negative, three-digit exponents).
      ASSERT_EQ(FormatGeneralText(-value, digits).view(), reference(-value, digits)) << digits << " digits";
    }
  }
}

TEST(NumberTextTest, FormatGeneralWithAnyDigitCountGivesANumber) {
  // Counts out of range must still give a readable number. One digit gives -0.3, which is 0.033
  // off, and the tolerance of 0.05 allows for that.
  for (const int digits : {-5, 0, 1, 17, 40, 1000}) {
    const std::string text = FormatGeneral(-1.0 / 3.0, digits);
    const auto back = ParseDouble(text);
    ASSERT_TRUE(back.has_value()) << digits << " -> " << text;
    EXPECT_NEAR(*back, -1.0 / 3.0, 0.05) << digits;
  }
  // A count of 0 acts like 1.
  EXPECT_EQ(FormatGeneral(1.0 / 3.0, 0), "0.3");
}

TEST(NumberTextTest, TextToNumberToTextIsStable) {
  // Each text has at most 15 significant digits, so reading and formatting it must give it back
  // unchanged. The largest double itself can't be in the list: rounded to 15 digits it becomes
  // 1.79769313486232E+308, which is past the range and would be read as infinity.
  for (const char* text : {"0.1", "0.3", "1E+20", "1E-05", "-1.5E-07", "999999999999999", "1.23456789012346E+17",
                           "123456.789", "-0.000123", "9.99999999999999E+307", "4.94065645841247E-324",
                           "2.2250738585072E-308", "1.7976931348623E+308", "0.0001", "1E+15", "-7", "-0"}) {
    const auto value = ParseDouble(text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(FormatGeneral(*value), text);
  }
}

TEST(NumberTextTest, FormatFixedAndInt) {
  EXPECT_EQ(FormatFixed(1234567.891, 2), "1234567.89");
  EXPECT_EQ(FormatFixed(1234567.891, 2, true), "1,234,567.89");
  EXPECT_EQ(FormatFixed(-1234.4, 0, true), "-1,234");
  // With three digits there is nothing to group, and the minus sign must not count as a fourth and
  // bring in a comma.
  EXPECT_EQ(FormatFixed(-123.0, 1, true), "-123.0");
  EXPECT_EQ(FormatFixed(999.0, 0, true), "999");
  // 301 digits before the point, the point and two decimals make 304 characters.
  EXPECT_EQ(FormatFixed(1e300, 2).size(), 304U);
  // A negative number of decimals acts like 0, and the tie at 0.5 goes to the even digit.
  EXPECT_EQ(FormatFixed(0.5, -3), "0");
  EXPECT_EQ(FormatFixed(-1e308, 500).substr(0, 4), "-100");
  EXPECT_EQ(FormatInt(7, 4), "0007");
  // The width counts digits only; the sign comes on top.
  EXPECT_EQ(FormatInt(-7, 3), "-007");
  // The smallest value has no positive counterpart in long long, so plain negation would overflow.
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(NumberTextTest, ParseDouble) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Outer white space and one leading plus are accepted, but the rest must be a number to its last
  // character. Values out of range are not errors: 1e400 becomes infinity and 1e-400 becomes zero.
  const Case cases[] = {
      {"1.5", 1.5},
      {"  -2.25 \t\r\n", -2.25},
      {"+3", 3.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"1e3", 1000.0},
      {"1E-05", 1e-5},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e-400", 0.0},
      {"inf", kInf},
      {"-Infinity", -kInf},
      {"\xE2\x88\x9E", kInf},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5x", std::nullopt},
      {"x1.5", std::nullopt},
      {"1 5", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"0x10", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"infinit", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.expected) << '"' << c.text << '"';
  // NaN is not equal to itself, so EXPECT_EQ can't check it and these texts need their own loop.
  for (const char* nan : {"NaN", "nan", " -NAN "}) {
    const auto v = ParseDouble(nan);
    ASSERT_TRUE(v.has_value()) << nan;
    EXPECT_TRUE(std::isnan(*v)) << nan;
  }
}

TEST(NumberTextTest, ParseFloatSaturatesOnlyPastTheLargestFloat) {
  // This text is slightly above the largest float, about 3.40282347E+38, but still rounds to it.
  // Comparing the value as a double with that limit would wrongly give infinity.
  EXPECT_EQ(ParseFloat("3.4028235E+38"), std::numeric_limits<float>::max());
  EXPECT_EQ(ParseFloat("-3.4028235E+38"), -std::numeric_limits<float>::max());
  EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat("0.1"), 0.1F);
  EXPECT_EQ(ParseFloat("abc"), std::nullopt);
}

TEST(NumberTextTest, ParseIntegers) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> as64;
    std::optional<std::int32_t> as32;
  };
  // Unlike ParseDouble, the integer parsers don't saturate: 2147483648 is one too many for 32 bits
  // and yields nullopt there, while the 64-bit parser still returns it.
  const Case cases[] = {
      {"42", 42, 42},
      {" -17 ", -17, -17},
      {"+8", 8, 8},
      {"007", 7, 7},
      {"-0", 0, 0},
      {"2147483647", 2147483647, 2147483647},
      {"-2147483648", -2147483648LL, std::numeric_limits<std::int32_t>::min()},
      {"2147483648", 2147483648LL, std::nullopt},
      {"-2147483649", -2147483649LL, std::nullopt},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), std::nullopt},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"99999999999999999999999", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"+-1", std::nullopt, std::nullopt},
      {"0x1F", std::nullopt, std::nullopt},
      {"NaN", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt64(c.text), c.as64) << '"' << c.text << '"';
    EXPECT_EQ(ParseInt32(c.text), c.as32) << '"' << c.text << '"';
  }
}

TEST(NumberTextTest, TextHelpers) {
  EXPECT_EQ(TrimSpaces(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_TRUE(EqualsIgnoreCase("Hello", "hELLO"));
  // One text is the start of the other, so comparing only the shared length would call them equal.
  EXPECT_FALSE(EqualsIgnoreCase("Hello", "Hell"));
  EXPECT_FALSE(EqualsIgnoreCase("a", "b"));
}

// A comma-decimal locale must change nothing.
class NumberTextLocaleTest : public pinloop::test::PinloopTest {
 protected:
  void TearDown() override {
    // Both the C and the C++ global locale would otherwise stay changed for later tests in the
    // same process.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    PinloopTest::TearDown();
  }
};

TEST_F(NumberTextLocaleTest, ConversionsIgnoreTheProcessLocale) {
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
    // setlocale returns null for a name that is not installed. The first one that succeeds also
    // stays active, which the checks below need.
    if (std::setlocale(LC_ALL, name) != nullptr) {
      found = name;
      break;
    }
  }
  if (found == nullptr) GTEST_SKIP() << "no locale with a comma decimal point is installed";
  // Without a real decimal comma the checks below would pass without proving anything.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  try {
    std::locale::global(std::locale(found));
  } catch (const std::runtime_error&) {
    // The C locale alone is enough to show the point.
  }
  EXPECT_EQ(FormatGeneral(1234.5), "1234.5");
  // Comma and point come from the function itself; German conventions would give 1.234,50.
  EXPECT_EQ(FormatFixed(1234.5, 2, true), "1,234.50");
  EXPECT_EQ(ParseDouble("1234.5"), 1234.5);
  EXPECT_EQ(ParseDouble("1234,5"), std::nullopt);
  EXPECT_EQ(ParseFloat("0.25"), 0.25F);
  EXPECT_EQ(ParseInt32("1234"), 1234);
}

}  // namespace
}  // namespace engine
