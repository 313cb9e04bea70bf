/*
 * Checks the analytics sink that writes each event as one JSON object per line. The JSON tests
 * call the formatting functions on their own. The file tests install a sink, send events through
 * the Analytics calls and read the lines back from disk, in a temporary folder that is removed
 * before and after each test. A sink receives events from Install until it is destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/AnalyticsFile.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written. A file that can't be opened gives an empty list, so it
// looks the same as an empty file.
std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsFileTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // The process id keeps test programs running side by side out of each other's folder.
    mDir = fs::temp_directory_path() / ("pinloop-analytics-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
  }
  void TearDown() override {
    fs::remove_all(mDir);
    PinloopTest::TearDown();
  }
  fs::path mDir;
};

TEST(AnalyticsJsonTest, StringsAreEscapedAndKeptValidUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  // The NUL case needs its explicit length of 6, or the text would end at the zero byte. Each byte
  // that is not valid UTF-8 becomes its own replacement character: three for ff c0 af, two for a
  // three-byte sequence cut after two. A slash stays as it is.
  const Case cases[] = {
      {"FloorUnlock:0003_012", R"("FloorUnlock:0003_012")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"a\nb\tc\r\b\f", R"("a\nb\tc\r\b\f")"},
      {std::string("nul\0x\x1f", 6), R"("nul\u0000x\u001f")"},
      {"清除 é", "\"清除 é\""},
      {"bad\xff\xc0\xaf" "end", "\"bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "end\""},
      {"cut\xe6\xb8", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"/", "\"/\""},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalyticsFile::JsonString(c.text), c.json) << c.text;
}

TEST(AnalyticsJsonTest, OneObjectPerEventWithTimeChannelNameAndFieldsInOrder) {
  // Time has three decimals even for 0, and fields keep the order given, z before a, instead of
  // being sorted.
  EXPECT_EQ(AnalyticsFile::JsonLine({"design", "AdRewardCount:0012", {}}, 1767225600.25),
            R"({"time":1767225600.250,"channel":"design","name":"AdRewardCount:0012","fields":{}})");
  EXPECT_EQ(AnalyticsFile::JsonLine({"custom", "ad_Reward_Count_5", {{"z", "1"}, {"a", "x\"y"}}}, 0),
            R"({"time":0.000,"channel":"custom","name":"ad_Reward_Count_5","fields":{"z":"1","a":"x\"y"}})");
}

TEST_F(AnalyticsFileTest, EventsAreAppendedAcrossRunsAndFlushedAtOnce) {
  const fs::path path = mDir / "nested" / "analytics.jsonl";
  double now = 100;
  {
    AnalyticsFile file(path, [&now] { return now; });
    file.Install();
    Analytics::DesignEvent("FactoryUnlock:0001");
    now = 101.5;
    Analytics::CustomEvent("ad_Reward_Count_1", {{"count", "1"}});
    // Readable before the file is closed.
    EXPECT_EQ(ReadLines(path).size(), 2U);
  }
  // With no sink installed the event must do no harm, and it must not turn up in the file below.
  Analytics::DesignEvent("after the sink went");
  {
    AnalyticsFile again(path, [] { return 200.0; });
    again.Install();
    Analytics::DesignEvent("second run");
  }
  EXPECT_EQ(ReadLines(path),
            (std::vector<std::string>{
                R"({"time":100.000,"channel":"design","name":"FactoryUnlock:0001","fields":{}})",
                R"({"time":101.500,"channel":"custom","name":"ad_Reward_Count_1","fields":{"count":"1"}})",
                R"({"time":200.000,"channel":"design","name":"second run","fields":{}})"}));
  EXPECT_TRUE(Logs().Contains("[analytics] design FactoryUnlock:0001"));
}

TEST_F(AnalyticsFileTest, TheDefaultTimeIsTheWallClock) {
  const fs::path path = mDir / "analytics.jsonl";
  AnalyticsFile file(path);
  file.Install();
  // Set after the sink was made, so the time has to be read when the event is sent.
  Clock().Set(1767225600.5);
  Analytics::DesignEvent("x");
  ASSERT_EQ(ReadLines(path).size(), 1U);
  EXPECT_EQ(ReadLines(path)[0].rfind(R"({"time":1767225600.500,)", 0), 0U);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  fs::create_directories(mDir);
  // A plain file stands where the path needs a folder, so neither the folder nor the file below it
  // can be created.
  std::ofstream(mDir / "blocker") << "a file, not a folder";
  AnalyticsFile file(mDir / "blocker" / "analytics.jsonl");
  file.Install();
  Analytics::DesignEvent("one");
  Analytics::DesignEvent("two");
  // Two events but one complaint, while the second event still reaches the log.
  EXPECT_EQ(Logs().Count("Analytics: cannot write"), 1);
  EXPECT_TRUE(Logs().Contains("[analytics] design two"));
}

TEST(AnalyticsFilePathTest, BesideTheSaveFile) {
  EXPECT_EQ(AnalyticsFilePath("/some/save"), fs::path("/some/save/analytics.jsonl"));
}

}  // namespace
}  // namespace engine
