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
  std::string of;  // which one of a part with several, if it has
};

// A text's rectangle and the colour behind its glyphs.
struct Label {
  std::string what;
  std::string of;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int rgb[3] = {0, 0, 0};
};

struct ShotInfo {
  int width = 0;
  int height = 0;
  std::string status;
  std::vector<Probe> probes;
  std::vector<std::string> purchaseButtons;
  std::vector<Label> labels;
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
  const std::regex probe(
      R"re(\{"what":"(\w+)","x":(\d+),"y":(\d+),"rgb":\[(\d+),(\d+),(\d+)\](?:,"of":"(\w+)")?\})re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), probe); it != std::sregex_iterator(); ++it) {
    const std::smatch& p = *it;
    info.probes.push_back(
        {p[1], std::stoi(p[2]), std::stoi(p[3]), {std::stoi(p[4]), std::stoi(p[5]), std::stoi(p[6])}, p[7]});
  }
  if (std::regex_search(text, m, std::regex(R"re("purchaseButtons":\[([^\]]*)\])re"))) {
    const std::string list = m[1];
    const std::regex name(R"re("(\w+)")re");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it) {
      info.purchaseButtons.push_back((*it)[1]);
    }
  }
  const std::regex label(
      R"re(\{"what":"(\w+)","of":"(\w*)","x":(\d+),"y":(\d+),"w":(\d+),"h":(\d+),"rgb":\[(\d+),(\d+),(\d+)\]\})re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it) {
    const std::smatch& l = *it;
    info.labels.push_back({l[1], l[2], std::stoi(l[3]), std::stoi(l[4]), std::stoi(l[5]), std::stoi(l[6]),
                           {std::stoi(l[7]), std::stoi(l[8]), std::stoi(l[9])}});
  }
  return info;
}

int Difference(const render::RgbaImage& image, int x, int y, const int rgb[3]) {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  int worst = 0;
  for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(static_cast<int>(image.pixels[at + static_cast<std::size_t>(c)]) - rgb[c]));
  return worst;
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

  struct Shot {
    RunResult run;
    render::RgbaImage image;
    ShotInfo info;
    // Probes that matched, by part.
    std::map<std::string, int> seen;
  };

  // Runs a fresh game with `args` on a display and compares every probe
  // pixel of its screenshot with the colour the scene gives it.
  Shot RunAndProbe(const XvfbDisplay& display, std::vector<std::string> args) {
    Shot shot;
    const fs::path picture = mDir / "shot.png";
    const fs::path info = mDir / "shot.json";
    for (const std::string& arg : {std::string("--save-dir"), (mDir / "save").string(), std::string("--screenshot"),
                                   picture.string(), std::string("--screenshot-info"), info.string()}) {
      args.push_back(arg);
    }
    shot.run = RunProgram(mBinary, args, Env(display.name()), 240);
    EXPECT_TRUE(shot.run.started);
    EXPECT_FALSE(shot.run.timedOut) << shot.run.output;
    EXPECT_EQ(shot.run.exitCode, 0) << shot.run.output;
    std::string error;
    EXPECT_TRUE(render::ReadPng(picture, shot.image, error)) << error << "\n" << shot.run.output;
    shot.info = ReadShotInfo(info);
    EXPECT_EQ(shot.info.width, shot.image.width);
    EXPECT_EQ(shot.info.height, shot.image.height);
    EXPECT_EQ(shot.info.status, "Ready");
    const render::RgbaImage& image = shot.image;
    for (const Probe& probe : shot.info.probes) {
      if (!(probe.x >= 0 && probe.y >= 0 && probe.x < image.width && probe.y < image.height)) {
        ADD_FAILURE() << probe.what << " probe off the picture";
        continue;
      }
      ++shot.seen[probe.what];
      const int worst = Difference(image, probe.x, probe.y, probe.rgb);
      // Room for the driver's rounding and the facets of round shapes, not for another part's colour.
      EXPECT_LE(worst, kColourTolerance) << probe.what << " " << probe.of << " at " << probe.x << "," << probe.y
                                         << ": expected " << probe.rgb[0] << "," << probe.rgb[1] << ","
                                         << probe.rgb[2];
    }
    return shot;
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
  const Shot shot = RunAndProbe(display, {"--frames", "300"});
  // The store went where it was told, not into the data directory.
  EXPECT_TRUE(fs::exists(mDir / "save" / "pinloop.db"));
  EXPECT_FALSE(fs::exists(mDir / "data"));

  EXPECT_EQ(shot.image.width, 540);
  EXPECT_EQ(shot.image.height, 960);
  std::set<std::uint32_t> colours;
  const std::vector<std::uint8_t>& pixels = shot.image.pixels;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(pixels[i]) << 16 | static_cast<std::uint32_t>(pixels[i + 1]) << 8 |
                   pixels[i + 2]);
  }
  // A background alone is one colour; the world, its shading and the text add many.
  EXPECT_GT(colours.size(), 8U);
  for (const char* part : {"background", "world", "track", "runner", "coinbar"}) {
    EXPECT_GT(shot.seen.count(part), 0U) << "the scene shows no pixel of the " << part << " on its own\n"
                                          << shot.run.output;
  }
}

// A minute of play from a fresh save (drawn only at its end: the game runs
// every frame all the same): the main screen shows its purchase buttons,
// each with its face where the window puts it and its price written on it,
// the coin bar and the income strip with the income written in it.
TEST_F(PlayerRunTest, AfterAFirstMinuteTheMainScreenShowsPurchasesWithPricesCoinsAndIncome) {
  XvfbDisplay display;
  if (!display.running()) GTEST_SKIP() << display.problem();
  const Shot shot = RunAndProbe(display, {"--frames", "3600", "--draw-last", "2"});
  for (const char* part : {"background", "world", "track", "coinbar", "income", "purchase"}) {
    EXPECT_GT(shot.seen.count(part), 0U) << "the scene shows no pixel of the " << part << " on its own\n"
                                          << shot.run.output;
  }
  // The summon, track and pin purchases at least; each shows its face.
  EXPECT_GE(shot.info.purchaseButtons.size(), 3U);
  for (const std::string& button : shot.info.purchaseButtons) {
    const bool probed = std::ranges::any_of(
        shot.info.probes, [&](const Probe& p) { return p.what == "purchase" && p.of == button; });
    EXPECT_TRUE(probed) << "no pixel of the face of " << button;
  }
  // A label shows when some of its rectangle is glyphs (far from the colour
  // behind them) and much of it that colour.
  std::map<std::string, int> written;
  for (const Label& label : shot.info.labels) {
    SCOPED_TRACE(label.what + " " + label.of);
    ASSERT_TRUE(label.x + label.w <= shot.image.width && label.y + label.h <= shot.image.height);
    int ink = 0;
    int behind = 0;
    for (int y = label.y; y < label.y + label.h; ++y) {
      for (int x = label.x; x < label.x + label.w; ++x) {
        const int difference = Difference(shot.image, x, y, label.rgb);
        if (difference > 60) ++ink;
        else if (difference <= kColourTolerance) ++behind;
      }
    }
    EXPECT_GE(ink, 12) << "no glyphs in the rectangle at " << label.x << "," << label.y;
    EXPECT_GE(behind * 10, label.w * label.h * 3) << "the rectangle is not mostly the colour behind it";
    ++written[label.what];
  }
  EXPECT_GT(written["income"], 0) << "no income written in the strip";
  std::set<std::string> priced;
  for (const Label& label : shot.info.labels) {
    if (label.what == "price") priced.insert(label.of);
  }
  // Every purchase button shown has a price or an advert badge with one.
  for (const std::string& button : shot.info.purchaseButtons) {
    EXPECT_TRUE(priced.contains(button)) << "no price shown on " << button;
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
      {{"--draw-last", "0"}, "--draw-last"},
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
