/*
 * Checks the stored form of each kind of key and what comes back from absent, malformed or foreign
 * content. Bools are stored as integers; doubles, longs, enums and lists as text. Since a key
 * loads only when it is built, and a string may be registered only once per run, a round trip
 * needs Relaunch between writing and reading. The store outlives Relaunch, so cases that need an
 * absent key also call DeleteAll. Throughout, an absent key gives the default, while text that is
 * present but unusable follows rules of its own kind.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "persist/CfgKeys.h"
#include "persist/ListCfgKeys.h"
#include "persist/LocalSave.h"
#include "persist/TestEnum.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using test::Fruit;

class CfgKeysTest : public test::PinloopTest {};

// The default counts only when the key is absent. A stored 2 or -1 reads as false even where the
// default is true.
TEST_F(CfgKeysTest, BoolIsTrueOnlyForAStoredOne) {
  struct Case {
    const char* name;
    bool present;
    int stored;
    bool defaultVal;
    bool expected;
  } cases[] = {
      {"one", true, 1, false, true},
      {"zero", true, 0, true, false},
      {"two", true, 2, true, false},
      {"minus one", true, -1, true, false},
      {"absent, default true", false, 0, true, true},
      {"absent, default false", false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Relaunch frees the string "b" for the next key, and DeleteAll removes the integer left by
    // the previous case.
    Relaunch();
    Store().DeleteAll();
    if (c.present) Store().SetInt("b", c.stored);
    EXPECT_EQ(BoolCfgKey("b", c.defaultVal).Val(), c.expected);
  }
  BoolCfgKey written("w", false);
  written.Val(true);
  EXPECT_EQ(Store().GetInt("w"), 1);
  written.Val(false);
  EXPECT_EQ(Store().GetInt("w"), 0);
}

// The text holds at most 15 significant digits. 999999999999999 is still written plainly, 1e15
// switches to an exponent, and on the small side 0.0001 stays plain while 0.00001 becomes 1E-05.
// An 18-digit value is rounded: 123456789012345678 becomes 1.23456789012346E+17.
TEST_F(CfgKeysTest, DoubleTextForm) {
  struct Case {
    double value;
    const char* text;
    double readBack;
  } cases[] = {
      {0.1, "0.1", 0.1},
      {1e20, "1E+20", 1e20},
      {1e15, "1E+15", 1e15},
      {999999999999999.0, "999999999999999", 999999999999999.0},
      {0.00001, "1E-05", 0.00001},
      {0.0001, "0.0001", 0.0001},
      {123456789012345678.0, "1.23456789012346E+17", 123456789012346000.0},
      {-2.5, "-2.5", -2.5},
      {0.0, "0", 0.0},
      {1.0 / 3.0, "0.333333333333333", 0.333333333333333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Relaunch();
    DoubleCfgKey key("d", 0);
    key.Val(c.value);
    const std::string stored = Store().GetString("d");
    EXPECT_EQ(stored, c.text);
    // The value in memory keeps all its digits; a new process reads the rounded one.
    EXPECT_EQ(key.Val(), c.value);
    Relaunch();
    DoubleCfgKey reread("d", 0);
    EXPECT_EQ(reread.Val(), c.readBack);
    // Saving the reread value must give the same text again, so precision is lost once at most and
    // does not drift with each run.
    reread.Val(reread.Val());
    EXPECT_EQ(Store().GetString("d"), stored);
  }
}

TEST_F(CfgKeysTest, DoubleSpecialValuesSurviveTheTextForm) {
  DoubleCfgKey key("d", 0);
  key.Val(std::numeric_limits<double>::infinity());
  EXPECT_EQ(Store().GetString("d"), "Infinity");
  key.Val(std::nan(""));
  Relaunch();
  // NaN is unequal even to itself, so only isnan can check it.
  EXPECT_TRUE(std::isnan(DoubleCfgKey("d", 0).Val()));
}

TEST_F(CfgKeysTest, UnparsableTextReadsAsZeroButAbsentKeyAsTheDefault) {
  Store().SetString("d", "abc");
  Store().SetString("l", "abc");
  Store().SetString("e", "Banana");
  EXPECT_EQ(DoubleCfgKey("d", 7).Val(), 0.0);
  EXPECT_EQ(LongCfgKey("l", 7).Val(), 0);
  // The unknown name gives Apple, not the default Plum, because the key is present.
  EXPECT_EQ(EnumCfgKey<Fruit>("e", Fruit::Plum).Val(), Fruit::Apple);

  // The default of an absent double goes through the text form too.
  EXPECT_EQ(DoubleCfgKey("d2", 123456789012345678.0).Val(), 123456789012346000.0);
  EXPECT_EQ(LongCfgKey("l2", -7).Val(), -7);
  EXPECT_EQ(EnumCfgKey<Fruit>("e2", Fruit::Plum).Val(), Fruit::Plum);
  // Unreadable text is replaced without an error in the log. The zero also confirms that no key
  // string was used twice above.
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CfgKeysTest, LongKeepsEveryDigit) {
  // The extreme values have 19 digits, which a detour through the 15-digit text of a double would
  // round.
  for (const std::int64_t value :
       {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::numeric_limits<std::int64_t>::max()}) {
    Relaunch();
    LongCfgKey key("l", 0);
    key.Val(value);
    Relaunch();
    EXPECT_EQ(LongCfgKey("l", 0).Val(), value);
  }
  EXPECT_EQ(Store().GetString("l"), "9223372036854775807");
}

// Stored numbers are taken as enum values, "1" as Pear and "5" as Plum. Empty text is present but
// matches no name, so it gives Apple rather than the default.
TEST_F(CfgKeysTest, EnumByNameInAnyCaseOrByNumber) {
  struct Case {
    const char* stored;
    Fruit expected;
  } cases[] = {
      {"Pear", Fruit::Pear}, {"pEAR", Fruit::Pear}, {"PLUM", Fruit::Plum},
      {"5", Fruit::Plum},    {"1", Fruit::Pear},    {"", Fruit::Apple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Relaunch();
    Store().SetString("e", c.stored);
    EXPECT_EQ(EnumCfgKey<Fruit>("e", Fruit::Plum).Val(), c.expected);
  }
  EnumCfgKey<Fruit> key("w", Fruit::Apple);
  key.Val(Fruit::Plum);
  EXPECT_EQ(Store().GetString("w"), "Plum");
  // A value without a name is kept as its number and reads back as itself.
  key.Val(static_cast<Fruit>(3));
  EXPECT_EQ(Store().GetString("w"), "3");
  Relaunch();
  EXPECT_EQ(EnumCfgKey<Fruit>("w", Fruit::Apple).Val(), static_cast<Fruit>(3));
}

// The separator is a double comma, so a single comma inside a piece, as in "a,b", does not split
// it.
TEST_F(CfgKeysTest, StringListKeepsEmptyPieces) {
  struct Case {
    std::vector<std::string> value;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{"a", "b"}, "a,,b"},
      {{"", "x", ""}, ",,x,,"},
      {{"a,b"}, "a,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Relaunch();
    StrListCfgKey key("s", {"default"});
    key.Val(c.value);
    EXPECT_EQ(Store().GetString("s"), c.text);
  }
  Relaunch();
  Store().SetString("s", "");
  // An empty list is stored as empty text, and that text reads back as one empty piece, neither as
  // no pieces nor as the default.
  EXPECT_EQ(StrListCfgKey("s", {"default"}).Val(), std::vector<std::string>{""});
  Relaunch();
  Store().SetString("s", ",,x,,");
  EXPECT_EQ(StrListCfgKey("s", {}).Val(), (std::vector<std::string>{"", "x", ""}));
  Relaunch();
  Store().DeleteAll();
  EXPECT_EQ(StrListCfgKey("s", {"default"}).Val(), std::vector<std::string>{"default"});
}

// Number lists split at a single comma and ignore spaces around a piece. Only absent or blank text
// gives the default: "x" is not blank, so its bad piece is dropped and an empty list remains.
// 99999999999 exceeds a 32-bit int and is skipped there, while the double list keeps it. Likewise
// "2.5,1E+20" leaves no ints but two doubles.
TEST_F(CfgKeysTest, NumberListsReadTheDefaultForBlankTextAndSkipBadPieces) {
  const std::vector<int> intDefault{9};
  const std::vector<double> doubleDefault{0.5};
  struct Case {
    bool present;
    const char* stored;
    std::vector<int> ints;
    std::vector<double> doubles;
  } cases[] = {
      {false, "", intDefault, doubleDefault},
      {true, "", intDefault, doubleDefault},
      {true, "  ", intDefault, doubleDefault},
      {true, "1,x,3", {1, 3}, {1, 3}},
      {true, "1,,3", {1, 3}, {1, 3}},
      {true, " 4 , 5", {4, 5}, {4, 5}},
      {true, "x", {}, {}},
      {true, "2.5,1E+20", {}, {2.5, 1e20}},
      {true, "99999999999", {}, {99999999999.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Relaunch();
    Store().DeleteAll();
    if (c.present) {
      Store().SetString("i", c.stored);
      Store().SetString("d", c.stored);
    }
    EXPECT_EQ(IntListCfgKey("i", intDefault).Val(), c.ints);
    EXPECT_EQ(DoubleListCfgKey("d", doubleDefault).Val(), c.doubles);
  }
}

TEST_F(CfgKeysTest, NumberListsWrittenAndReadBack) {
  IntListCfgKey ints("i", {7});
  ints.Val({});
  EXPECT_EQ(Store().GetString("i"), "");
  ints.Val({-1, 0, 2147483647});
  EXPECT_EQ(Store().GetString("i"), "-1,0,2147483647");
  DoubleListCfgKey doubles("d", {});
  doubles.Val({0.1, 1e15, 123456789012345678.0});
  // Each element uses the same 15-digit form as a single double key.
  EXPECT_EQ(Store().GetString("d"), "0.1,1E+15,1.23456789012346E+17");

  Relaunch();
  EXPECT_EQ(IntListCfgKey("i", {7}).Val(), (std::vector<int>{-1, 0, 2147483647}));
  EXPECT_EQ(DoubleListCfgKey("d", {}).Val(), (std::vector<double>{0.1, 1e15, 123456789012346000.0}));
  Relaunch();
  IntListCfgKey empty("e", {7});
  // An empty list is stored as empty text, which counts as blank on reading. The next run
  // therefore sees the default {7}, not the empty list.
  empty.Val({});
  Relaunch();
  EXPECT_EQ(IntListCfgKey("e", {7}).Val(), std::vector<int>{7});
}

TEST_F(CfgKeysTest, SimpleSlotsRoundTrip) {
  IntCfgKey i("i", 0);
  FloatCfgKey f("f", 0);
  StringCfgKey s("s", "");
  i.Val(-42);
  // 0.25 is exact in binary, so plain equality is enough after the round trip.
  f.Val(0.25f);
  s.Val("héllo, world");
  EXPECT_EQ(Store().GetFloat("f"), 0.25f);
  Relaunch();
  EXPECT_EQ(IntCfgKey("i", 0).Val(), -42);
  EXPECT_EQ(FloatCfgKey("f", 0).Val(), 0.25f);
  EXPECT_EQ(StringCfgKey("s", "").Val(), "héllo, world");
  // A slot of another kind reads as the default.
  Relaunch();
  EXPECT_EQ(IntCfgKey("s", 5).Val(), 5);
}

}  // namespace
}  // namespace pinloop
