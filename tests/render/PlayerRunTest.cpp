// The player as a person starts it: a window on a (virtual) display, a
// number of frames, a screenshot of the last one.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ChildProcess.h"
#include "render/PngFile.h"

namespace pinloop::test {
namespace {

namespace fs = std::filesystem;

class PlayerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mBinary = PINLOOP_PLAYER_BINARY;
    if (!fs::exists(mBinary)) GTEST_SKIP() << "the player was not built at " << mBinary;
    mDir = fs::temp_directory_path() / ("pinloop-player-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mDir);
    fs::create_directories(mDir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!mDir.empty()) fs::remove_all(mDir, ec);
  }

  // The player's own environment, apart from the display, must not leak in.
  std::map<std::string, std::string> Env(const std::string& display) const {
    return {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
            {"XDG_DATA_HOME", (mDir / "data").string()}};
  }

  fs::path mBinary;
  fs::path mDir;
};

TEST_F(PlayerRunTest, ScreenshotOfTheLastFrameShowsTheGameAtTheWindowSize) {
  XvfbDisplay display;
  if (!display.running()) GTEST_SKIP() << display.problem();
  const fs::path shot = mDir / "shot.png";
  const RunResult run = RunProgram(mBinary,
                                   {"--frames", "120", "--window", "360x640", "--save-dir", (mDir / "save").string(),
                                    "--screenshot", shot.string()},
                                   Env(display.name()), 120);
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut) << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The store went where it was told, not into the data directory.
  EXPECT_TRUE(fs::exists(mDir / "save" / "pinloop.db"));
  EXPECT_FALSE(fs::exists(mDir / "data"));

  render::RgbaImage image;
  std::string error;
  ASSERT_TRUE(render::ReadPng(shot, image, error)) << error << "\n" << run.output;
  EXPECT_EQ(image.width, 360);
  EXPECT_EQ(image.height, 640);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 | static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 |
                   image.pixels[i + 2]);
  }
  // A background alone is one colour; the interface and its text add many.
  EXPECT_GT(colours.size(), 8U);
}

TEST_F(PlayerRunTest, WithoutADisplayItSaysSoAndPointsToTheHeadlessRunner) {
  const RunResult run = RunProgram(mBinary, {"--frames", "1", "--save-dir", (mDir / "save").string()}, Env(""), 60);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("pinloop-sim"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(mDir / "save" / "pinloop.db"));
}

TEST_F(PlayerRunTest, BadArgumentsAreRefusedBeforeAnythingStarts) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "many"}, "--frames"},
      {{"--window", "540"}, "--window"},
      {{"--window", "10x10"}, "--window"},
      {{"--screenshot"}, "--screenshot"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunProgram(mBinary, c.args, Env(""), 30);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 2) << c.args.front();
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace pinloop::test
