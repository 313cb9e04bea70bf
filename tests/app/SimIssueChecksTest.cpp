#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Script.h"
#include "SimSession.h"
#include "game/economy/CoinMgr.h"
#include "support/PinloopTest.h"

namespace pinloop::sim {
namespace {

namespace fs = std::filesystem;

// The runner's script lines as a QA script uses them, in this process, on a save folder of its own.
class SimIssueChecksTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    mDir = fs::temp_directory_path() / ("pinloop-simchecks-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
  }
  void TearDown() override {
    mSession.reset();
    fs::remove_all(mDir);
    PinloopTest::TearDown();
  }
  void Open() {
    SimOptions options;
    options.saveDir = mDir.string();
    options.clockStart = 1800000000;
    mSession = std::make_unique<SimSession>(options);
    std::string error;
    ASSERT_TRUE(mSession->Start(error)) << error;
  }
  // Runs script lines; the first error, or "".
  std::string Run(const std::string& lines) {
    const ScriptParse parse = ParseScript(lines);
    if (!parse.error.empty()) return parse.error;
    for (const ScriptCommand& c : parse.commands) {
      std::string error;
      if (!mSession->Execute(c, error)) return error;
    }
    return "";
  }
  static double Coins() { return CoinMgr::Instance()->mCoin(); }

  fs::path mDir;
  std::unique_ptr<SimSession> mSession;
};

TEST_F(SimIssueChecksTest, CoinsSetLandsOnTheNumberWhateverTheBalanceWas) {
  struct Case {
    const char* from;
    const char* to;
    double expected;
  };
  const Case cases[] = {
      {"1e30", "20", 20}, {"1e30", "0", 0}, {"0", "5", 5}, {"123.25", "1e6", 1e6}, {"1e20", "1e20", 1e20},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    ASSERT_EQ(Run(std::string("coins set ") + c.from + "\ncoins set " + c.to), "");
    EXPECT_EQ(Coins(), c.expected);
  }
}

}  // namespace
}  // namespace pinloop::sim
