// The headless runner's --autoplay from a fresh save: the game's automatic
// actions and the sim's player together must grow the game, not stall on the
// first track.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "SimSession.h"
#include "engine/NumberText.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "support/PinloopTest.h"

namespace pinloop::sim {
namespace {

namespace fs = std::filesystem;

// The number after the first "key": of a JSON text; -1 without one.
double FirstNumber(const std::string& json, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = json.find(tag);
  if (at == std::string::npos) return -1;
  const std::size_t begin = at + tag.size();
  return engine::ParseDouble(json.substr(begin, json.find_first_of(",}]", begin) - begin)).value_or(-1);
}

class AutoplayTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    mDir = fs::temp_directory_path() / ("pinloop-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
  }
  void TearDown() override {
    mSession.reset();
    fs::remove_all(mDir);
    PinloopTest::TearDown();
  }
  SimSession& Open(double fps) {
    SimOptions options;
    options.saveDir = mDir.string();
    options.fresh = true;
    options.autoplay = true;
    options.fps = fps;
    options.clockStart = 1800000000;
    options.report = (mDir / "r.html").string();  // keeps the moments of the run
    mSession = std::make_unique<SimSession>(options);
    std::string error;
    EXPECT_TRUE(mSession->Start(error)) << error;
    return *mSession;
  }
  static double TotalCoins() { return CoinMgr::Instance()->mCoinBean().mTotalCoin(); }

  fs::path mDir;
  std::unique_ptr<SimSession> mSession;
};

TEST_F(AutoplayTest, FreshSaveGrowsBeyondTheFirstTrack) {
  // 4 frames a second: contacts are swept, so the earning is the one at 60,
  // in a fraction of the frames. The first track costs 20,000 while the first
  // track earns at most 6.7 a second, so it cannot come before 3,000 s.
  constexpr double kFirstTrackBy = 4200;
  SimSession& session = Open(4);
  const auto& moments = session.Report()->Moments();
  const auto firstTrack = [&] {
    return std::find_if(moments.begin(), moments.end(), [](const auto& m) { return m.kind == "track"; });
  };
  while (firstTrack() == moments.end() && session.GameTime() < kFirstTrackBy) session.RunSeconds(60);
  ASSERT_NE(firstTrack(), moments.end()) << "no track upgrade in " << session.GameTime() << " s";
  const double before = TotalCoins();
  session.RunSeconds(60);

  const FactoryInfo& world = *FactoryDataMgr::Instance()->FactoryOfID(1);
  EXPECT_GT(world.mHeros.size(), 1U);
  EXPECT_GT(world.mLayoutLevel(), 1);
  EXPECT_GT(TotalCoins(), before);
  ASSERT_NE(session.Player(), nullptr);
  EXPECT_GT(session.Player()->Bought().pins, 0);
  EXPECT_GT(session.Player()->Bought().summons, 0);
}

TEST_F(AutoplayTest, SameRunBuysTheSameThings) {
  // A bank to spend, so the player buys much in little time.
  const auto run = [this] {
    SimSession& session = Open(4);
    CoinMgr::Instance()->AddCoin(1e6);
    session.RunSeconds(120);
    std::string state = session.StateJson();
    mSession.reset();
    Relaunch();  // the next run is a new process
    return state;
  };
  const std::string first = run();
  EXPECT_EQ(run(), first);
  // World 1 comes first in the state.
  EXPECT_GT(FirstNumber(first, "layoutLevel"), 1) << first;
  EXPECT_GT(FirstNumber(first, "mergeCount"), 0) << first;
}

}  // namespace
}  // namespace pinloop::sim
