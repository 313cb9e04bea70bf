#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Script.h"
#include "SimSession.h"
#include "SimSessionFixture.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "support/PinloopTest.h"
#include "ui/OfflineWindow.h"

namespace pinloop::sim {
namespace {

namespace fs = std::filesystem;

// The runner's script lines as a QA script uses them, in this process, on a save folder of its own.
class SimIssueChecksTest : public SimSessionFixture {
 protected:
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
  static bool OfflineOpen() {
    const OfflineWindow* window = OfflineWindow::Instance();
    return window != nullptr && window->hasOpen;
  }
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

TEST_F(SimIssueChecksTest, OfflineReturnsMeasuredByTheClockLine) {
  struct Case {
    const char* away;  // seconds the clock moves while the game is away
    double paidSecs;   // absence paid, after the cap
    bool window;
  };
  const Case cases[] = {
      {"30", 30, false}, {"60", 60, false}, {"61", 61, true}, {"7200", 300, true}, {"-500", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    mSession.reset();
    Relaunch();
    fs::remove_all(mDir);
    Open();
    ASSERT_EQ(Run(std::string("advance 2\nfocus lost\nclock advance ") + c.away + "\nfocus gained\nadvance 0.95"), "");
    const double before = Coins();
    const double income = FactoryMgr::IncomeBasePerSec();
    ASSERT_GT(income, 0);
    EXPECT_FALSE(OfflineOpen());
    // The share paid at once arrives a second after the return.
    ASSERT_EQ(Run("advance 0.1"), "");
    EXPECT_NEAR(Coins() - before, income * c.paidSecs * 0.1, 1e-6);
    EXPECT_EQ(OfflineOpen(), c.window);
    if (c.window) {
      EXPECT_NEAR(OfflineWindow::Instance()->reward, income * c.paidSecs, 1e-6);
      ASSERT_EQ(Run("click OfflineWindow/bg/btnClose\nframes 2"), "");
    }
    // The stamp was renewed even when the clock went back: the next absence is paid for itself.
    ASSERT_EQ(Run("advance 1\nfocus lost\nclock advance 30\nfocus gained\nadvance 0.95"), "");
    const double again = Coins();
    ASSERT_EQ(Run("advance 0.1"), "");
    EXPECT_NEAR(Coins() - again, FactoryMgr::IncomeBasePerSec() * 30 * 0.1, 1e-6);
  }
}

}  // namespace
}  // namespace pinloop::sim
