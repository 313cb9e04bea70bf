/*
 * Checks how Format fills numbered placeholders and how it writes numbers, booleans, characters,
 * enums and null strings as text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Format.h"

namespace engine {
namespace {

enum class Fruit { Apple, Pear };
// Format finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Fruit.
std::string_view EnumName(Fruit f) { return f == Fruit::Apple ? "Apple" : "Pear"; }

// Doubled braces stand for one literal brace, so {{{0}}} gives a brace, the argument and a brace.
// A placeholder that is malformed or has no argument is copied unchanged.
TEST(FormatTest, Placeholders) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"{0}", "a"},
      {"{1}-{0}", "b-a"},
      {"{0}{0}{1}{0}", "aaba"},
      {"x{2}y", "x{2}y"},
      {"{{0}}", "{0}"},
      {"{{{0}}}", "{a}"},
      {"{", "{"},
      {"}", "}"},
      {"{0", "{0"},
      {"{x}", "{x}"},
      {"{ 0}", "{ 0}"},
      {"{-1}", "{-1}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"no placeholders", "no placeholders"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.format, "a", "b"), c.expected) << c.format;
  EXPECT_EQ(Format("{0}"), "{0}");
}

TEST(FormatTest, ArgumentsAreWrittenWithoutLocale) {
  EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}|{5}", 1.5, 0.1F, -3, true, 'c', Fruit::Pear), "1.5|0.1|-3|True|c|Pear");
  EXPECT_EQ(Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Format("{0}", 123456789012345678.0), "1.23456789012346E+17");
  // A float gets 7 significant digits: the literal rounds to 16777216, written as 1.677722E+07.
  EXPECT_EQ(Format("{0}", 16777217.0F), "1.677722E+07");
}

}  // namespace
}  // namespace engine
