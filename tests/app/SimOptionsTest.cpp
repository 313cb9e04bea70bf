#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimOptions.h"

namespace pinloop::sim {
namespace {

TEST(SimOptionsTest, ReadsEveryOption) {
  const ParseResult r = ParseSimOptions({"--frames", "120", "--fps", "30", "--save-dir", "d", "--assets", "a", "--quiet",
                                         "--fresh", "--autoplay", "--script", "-", "--report", "r.html",
                                         "--clock-start", "1767225600", "--seconds", "7200"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->fps, 30);
  EXPECT_EQ(r.options->saveDir, "d");
  EXPECT_EQ(r.options->assetDir, "a");
  EXPECT_TRUE(r.options->quiet);
  EXPECT_TRUE(r.options->fresh);
  EXPECT_TRUE(r.options->autoplay);
  EXPECT_EQ(r.options->script, "-");
  EXPECT_EQ(r.options->report, "r.html");
  EXPECT_EQ(r.options->clockStart, 1767225600.0);
  EXPECT_EQ(r.options->seconds, 7200.0);
  EXPECT_FALSE(r.options->help);
  EXPECT_TRUE(ParseSimOptions({"--help"}).options->help);
  EXPECT_EQ(ParseSimOptions({}).options->frames, 600);
}

TEST(SimOptionsTest, BadInputIsOneLineError) {
  const std::vector<std::vector<std::string>> cases = {
      {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--frames", "99999999999999999999"},
      {"--seconds", "-1"}, {"--seconds", "soon"}, {"--clock-start", "yesterday"}, {"--script"}, {"--report", ""},
      {"--fps", "0"}, {"--fps", "nan"}, {"--fps", "inf"}, {"--fps", "2000"},
      {"--save-dir"}, {"--save-dir", ""}, {"--unknown"}, {"frames"},
  };
  for (const auto& args : cases) {
    const ParseResult r = ParseSimOptions(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(SimOptionsTest, UsageNamesEveryOption) {
  const std::string usage = SimUsage();
  for (const char* option : {"--frames", "--seconds", "--fps", "--save-dir", "--fresh", "--autoplay", "--script",
                             "--report", "--clock-start", "--assets", "--quiet", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace pinloop::sim
