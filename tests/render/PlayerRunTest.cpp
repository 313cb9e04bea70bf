// The player as a person starts it: a window on a (virtual) display, a
// number of frames, a screenshot of the last one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "render/PngFile.h"

namespace pinloop::test {
namespace {

namespace fs = std::filesystem;

constexpr int kColourTolerance = 14;

struct Probe {
  std::string what;
  int x = 0;
  int y = 0;
  int rgb[3] = {0, 0, 0};
};

struct ShotInfo {
  int width = 0;
  int height = 0;
  std::string status;
  std::vector<Probe> probes;
};

// The player's own fixed layout of the file, one probe to a line.
ShotInfo ReadShotInfo(const fs::path& path) {
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ShotInfo info;
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"re("width":(\d+),"height":(\d+),"status":"(\w+)")re"))) {
    info.width = std::stoi(m[1]);
    info.height = std::stoi(m[2]);
    info.status = m[3];
  }
  const std::regex probe(R"re(\{"what":"(\w+)","x":(\d+),"y":(\d+),"rgb":\[(\d+),(\d+),(\d+)\]\})re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), probe); it != std::sregex_iterator(); ++it) {
    const std::smatch& p = *it;
    info.probes.push_back({p[1], std::stoi(p[2]), std::stoi(p[3]), {std::stoi(p[4]), std::stoi(p[5]), std::stoi(p[6])}});
  }
  return info;
}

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

// A fresh game after a few hundred frames: the picture shows the world's
// background, the world, its track, a runner and the coin bar where the
// scene puts them. The player writes beside the screenshot which pixels show
// only one of those parts and the colour the scene gives each (lit like the
// renderer lights, blended like the interface blends), from the scene's
// shapes and widgets rather than from GL; the picture must agree.
TEST_F(PlayerRunTest, ScreenshotOfAFreshGameShowsTheScenePartsWhereTheSceneHasThem) {
  XvfbDisplay display;
  if (!display.running()) GTEST_SKIP() << display.problem();
  const fs::path shot = mDir / "shot.png";
  const fs::path info = mDir / "shot.json";
  const RunResult run = RunProgram(mBinary,
                                   {"--frames", "300", "--save-dir", (mDir / "save").string(), "--screenshot",
                                    shot.string(), "--screenshot-info", info.string()},
                                   Env(display.name()), 240);
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut) << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The store went where it was told, not into the data directory.
  EXPECT_TRUE(fs::exists(mDir / "save" / "pinloop.db"));
  EXPECT_FALSE(fs::exists(mDir / "data"));

  render::RgbaImage image;
  std::string error;
  ASSERT_TRUE(render::ReadPng(shot, image, error)) << error << "\n" << run.output;
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 | static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 |
                   image.pixels[i + 2]);
  }
  // A background alone is one colour; the world, its shading and the text add many.
  EXPECT_GT(colours.size(), 8U);

  const ShotInfo shotInfo = ReadShotInfo(info);
  EXPECT_EQ(shotInfo.width, image.width);
  EXPECT_EQ(shotInfo.height, image.height);
  EXPECT_EQ(shotInfo.status, "Ready");
  std::map<std::string, int> seen;
  for (const Probe& probe : shotInfo.probes) {
    ASSERT_TRUE(probe.x >= 0 && probe.y >= 0 && probe.x < image.width && probe.y < image.height) << probe.what;
    ++seen[probe.what];
    const std::size_t at = (static_cast<std::size_t>(probe.y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(probe.x)) * 4;
    const int actual[3] = {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(actual[c] - probe.rgb[c]));
    // Room for the driver's rounding and the facets of round shapes, not for another part's colour.
    EXPECT_LE(worst, kColourTolerance) << probe.what << " at " << probe.x << "," << probe.y << ": expected "
                                       << probe.rgb[0] << "," << probe.rgb[1] << "," << probe.rgb[2] << ", found "
                                       << actual[0] << "," << actual[1] << "," << actual[2];
  }
  for (const char* part : {"background", "world", "track", "runner", "coinbar"}) {
    EXPECT_GT(seen[part], 0) << "the scene shows no pixel of the " << part << " on its own\n" << run.output;
  }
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
      {{"--screenshot-info", ""}, "--screenshot-info"},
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
