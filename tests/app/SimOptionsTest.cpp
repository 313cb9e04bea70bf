/*
 * Checks how the runner's command line is read: ParseSimOptions turns an argument list into a
 * ParseResult, which carries options on success and an error text on failure, and SimUsage gives
 * the help text. The cases cover a full command line, the defaults of an empty one, a table of
 * refused inputs and the words the help must contain. No fixture is needed, as the cases share no
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimOptions.h"
#include "engine/NumberText.h"

namespace pinloop::sim {
namespace {

TEST(SimOptionsTest, ReadsEveryOption) {
  const ParseResult r = ParseSimOptions({"--frames", "120", "--fps", "30", "--save-dir", "d", "--assets", "a", "--quiet",
                                         "--fresh", "--autoplay", "--script", "-", "--report", "r.html",
                                         "--clock-start", "1767225600", "--seconds", "7200"});
  // The checks below dereference r.options, so a failed parse has to end the test here.
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->fps, 30);
  EXPECT_EQ(r.options->saveDir, "d");
  EXPECT_EQ(r.options->assetDir, "a");
  EXPECT_TRUE(r.options->quiet);
  EXPECT_TRUE(r.options->fresh);
  EXPECT_TRUE(r.options->autoplay);
  // The lone dash is taken as the value of --script, not as another option.
  EXPECT_EQ(r.options->script, "-");
  EXPECT_EQ(r.options->report, "r.html");
  EXPECT_EQ(r.options->clockStart, 1767225600.0);
  EXPECT_EQ(r.options->seconds, 7200.0);
  EXPECT_FALSE(r.options->help);
  EXPECT_TRUE(ParseSimOptions({"--help"}).options->help);
  EXPECT_EQ(ParseSimOptions({}).options->frames, 600);
}

TEST(SimOptionsTest, BadInputIsOneLineError) {
  // Each row is a whole argument list with one thing wrong: a missing or empty value, text that is
  // no number, a number out of range, or an unknown word. Twenty nines do not fit even 64 bits,
  // and "Required" fails because consent values are case-sensitive. 86401 is one above the 86400
  // accepted in ReadsTheAdsPlatformAtLaunch, so the two tests pin the upper limit from both sides.
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--frames", "99999999999999999999"},
      {"--seconds", "-1"}, {"--seconds", "soon"}, {"--clock-start", "yesterday"}, {"--script"}, {"--report", ""},
      {"--fps", "0"}, {"--fps", "nan"}, {"--fps", "inf"}, {"--fps", "2000"},
      {"--save-dir"}, {"--save-dir", ""}, {"--unknown"}, {"frames"},
      {"--consent"}, {"--consent", "maybe"}, {"--consent", "Required"}, {"--consent", ""},
      {"--ad-seconds"}, {"--ad-seconds", "0"}, {"--ad-seconds", "-5"}, {"--ad-seconds", "nan"},
      {"--ad-seconds", "inf"}, {"--ad-seconds", "five"}, {"--ad-seconds", "86401"},
  };
  for (const auto& args : cases) {
    const ParseResult r = ParseSimOptions(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(SimOptionsTest, ReadsTheAdsPlatformAtLaunch) {
  const ParseResult defaults = ParseSimOptions({});
  ASSERT_TRUE(defaults.options);
  EXPECT_EQ(defaults.options->consent, engine::ConsentAtLaunch::NotRequired);
  EXPECT_EQ(defaults.options->adSeconds, 5);
  struct Case {
    const char* value;
    engine::ConsentAtLaunch consent;
  };
  for (const Case& c : {Case{"required", engine::ConsentAtLaunch::Required},
                        Case{"obtained", engine::ConsentAtLaunch::Obtained},
                        Case{"denied", engine::ConsentAtLaunch::Denied},
                        Case{"not-required", engine::ConsentAtLaunch::NotRequired}}) {
    const ParseResult r = ParseSimOptions({"--consent", c.value});
    ASSERT_TRUE(r.options) << c.value << ": " << r.error;
    EXPECT_EQ(r.options->consent, c.consent) << c.value;
  }
  for (const double seconds : {0.25, 5.0, 30.0, 86400.0}) {
    // The number goes through text and back; 0.25 and the whole numbers are exact in binary, so
    // they can be compared with EXPECT_EQ.
    const ParseResult r = ParseSimOptions({"--ad-seconds", engine::FormatGeneral(seconds)});
    ASSERT_TRUE(r.options) << seconds;
    EXPECT_EQ(r.options->adSeconds, seconds);
  }
}

TEST(SimOptionsTest, UsageNamesEveryOption) {
  const std::string usage = SimUsage();
  for (const char* option : {"--frames", "--seconds", "--fps", "--save-dir", "--fresh", "--autoplay", "--script",
                             "--report", "--clock-start", "--assets", "--quiet", "--help", "--consent",
                             "--ad-seconds", "not-required", "obtained", "denied", "ads fill", "ads show-fail",
                             "ads watch", "consent accept|decline"}) {
    // A plain substring search, yet "--ad-seconds" cannot stand in for "--seconds", which needs
    // both dashes right before the word.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace pinloop::sim
