/*
 * Tests the script console of the simulator on three levels: the parser alone, sessions inside the
 * test process, and the real binary started through the shell. Parser tests look at commands and
 * error texts, session tests execute one line at a time and read numbers back from the state, and
 * binary tests feed a script on standard input and check the exit status, the output and the files
 * left behind. Runs within one binary test share a save folder, so a later run resumes the earlier
 * game unless it passes --fresh.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Script.h"
#include "SimSession.h"
#include "SimSessionFixture.h"
#include "engine/NumberText.h"
#include "support/PinloopTest.h"

namespace pinloop::sim {
namespace {

namespace fs = std::filesystem;

// The number after "key": in a JSON text, from the first occurrence at or after `from`.
std::optional<double> JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0) {
  // Takes the first match at or after `from`, so a caller can step past an earlier key of the same
  // name. A missing key gives no value, which differs from a stored 0.
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = json.find(tag, from);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t begin = at + tag.size();
  const std::size_t end = json.find_first_of(",}]", begin);
  return engine::ParseDouble(json.substr(begin, end - begin));
}

// Runner entries of world 1 in a state line: objects with both "id" and "level".
int RunnersOfWorldOne(const std::string& json) {
  // Uses the first runners list in the line and stops at the next closing bracket, so it relies on
  // runner entries holding no array of their own.
  const std::size_t runners = json.find("\"runners\":[");
  const std::size_t end = json.find(']', runners);
  int n = 0;
  // A failed search yields npos, which is never below end, so the one comparison ends the loop
  // both at the list's end and at the last match.
  for (std::size_t at = json.find("\"level\":", runners); at < end; at = json.find("\"level\":", at + 1)) ++n;
  return n;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A line break at the end adds no empty line, so the size equals the number of lines printed.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each line is parsed on its own: a good one gives exactly one command and no error, a bad one an
// error and no command.
TEST(SimScriptTest, EveryVerbChecksItsArguments) {
  struct Case {
    const char* line;
    bool good;
  };
  // Some contrasts are deliberate rules: advance refuses a negative amount while clock advance
  // takes one, coins can be set but diamonds only added, and surplus words are errors. Whether a
  // debug entry or a widget exists is not the parser's concern.
  const Case cases[] = {
      {"frames 10", true},       {"frames -1", false},         {"frames x", false},
      {"frames", false},         {"advance 1.5", true},        {"advance -1", false},
      {"advance inf", false},    {"debug 满级全部-V", true},   {"debug", false},
      {"key V", true},           {"key", false},               {"key V X", false},
      {"op summon", true},       {"op unlock-next", true},     {"op fly", false},
      {"op", false},             {"coins add 1e6", true},      {"coins set 0", true},
      {"coins mul 2", false},    {"coins add", false},         {"coins add lots", false},
      {"diamonds add 3", true},  {"diamonds set 3", false},    {"clock advance 10", true},
      {"clock back 10", false},  {"clock advance -5", true},  {"focus lost", true},
      {"focus gained", true},    {"focus away", false},        {"tap", true},
      {"tap 1", false},          {"click Main/BtnSummon", true}, {"click", false},
      {"state", true},           {"state now", false},         {"frobnicate", false},
      {"ads fill on", true},     {"ads fill off", true},       {"ads fill maybe", false},
      {"ads fill", false},       {"ads show-fail on", true},   {"ads show-fail off", true},
      {"ads show_fail on", false}, {"ads watch full", true},   {"ads watch skip", true},
      {"ads watch on", false},   {"ads fill on now", false},   {"ads", false},
      {"ads latency 3", false},  {"consent accept", true},     {"consent decline", true},
      {"consent", false},        {"consent yes", false},       {"consent accept now", false},
  };
  for (const Case& c : cases) {
    const ScriptParse parse = ParseScript(c.line);
    EXPECT_EQ(parse.error.empty(), c.good) << c.line << " -> " << parse.error;
    EXPECT_EQ(parse.commands.size(), c.good ? 1U : 0U) << c.line;
  }
  const ScriptParse debug = ParseScript("debug   Pause-Space  \n");
  ASSERT_EQ(debug.commands.size(), 1U);
  // The rest of the line loses the padding after the verb and at the end, so it can be compared
  // with an entry name directly.
  EXPECT_EQ(debug.commands[0].rest, "Pause-Space");
}

TEST(SimScriptTest, BadLineIsNamedAndTheLinesBeforeItKept) {
  const ScriptParse parse = ParseScript("# a comment\n\nstate\r\n   \ncoins add 5\nfrobnicate 3\nstate\n");
  ASSERT_EQ(parse.commands.size(), 2U);
  EXPECT_EQ(parse.commands[0].verb, "state");
  EXPECT_EQ(parse.commands[0].line, 3);
  // The carriage return of a Windows line ending must not turn into an argument.
  EXPECT_TRUE(parse.commands[0].args.empty());
  EXPECT_EQ(parse.commands[1].line, 5);
  // A result of 0 from rfind with start 0 means that the error begins with this text.
  EXPECT_EQ(parse.error.rfind("line 6", 0), 0U) << parse.error;
}

// Sessions in this process on a save folder of their own.
class SimSessionTest : public SimSessionFixture {
 protected:
  // Runs one script line; the error when it fails.
  std::string Run(const std::string& line) {
    const ScriptParse parse = ParseScript(line);
    EXPECT_EQ(parse.commands.size(), 1U) << line << ": " << parse.error;
    // Returns the parse error instead of indexing an empty list.
    if (parse.commands.empty()) return parse.error;
    std::string error;
    return mSession->Execute(parse.commands[0], error) ? "" : error;
  }
  // Takes a new state at each call, so the number is current. A missing key reads as -1.
  double Number(const std::string& key) { return JsonNumber(mSession->StateJson(), key).value_or(-1); }
};

TEST_F(SimSessionTest, CommandsActOnTheRunningGame) {
  Open();
  EXPECT_EQ(Run("coins add 1e6"), "");
  // Exact comparison works because no frames run between the commands, so no income is added.
  EXPECT_EQ(Number("coins"), 1e6);
  EXPECT_EQ(Run("coins set 250"), "");
  EXPECT_EQ(Number("coins"), 250);
  // Lowering the balance to 250 leaves the lifetime total at the million added before.
  EXPECT_EQ(Number("totalCoins"), 1e6);
  EXPECT_EQ(Run("diamonds add 3"), "");
  EXPECT_EQ(Number("diamonds"), 3);
  EXPECT_EQ(Run("op summon"), "");
  // The runner the world starts with and the one just bought.
  EXPECT_EQ(RunnersOfWorldOne(mSession->StateJson()), 2);

  const long long frame = mSession->FrameCount();
  EXPECT_EQ(Run("frames 30"), "");
  EXPECT_EQ(mSession->FrameCount(), frame + 30);
  EXPECT_EQ(Run("advance 1"), "");
  // The 30 frames plus one second of 60 make 90 frames since the count was taken, at 60 frames a
  // second.
  EXPECT_NEAR(mSession->GameTime(), (frame + 90) / 60.0, 1e-6);

  // The keyboard shortcut of the fill entry, as pressed at the desktop.
  EXPECT_EQ(Run("key V"), "");
  EXPECT_EQ(Number("layoutLevel"), Number("maxLayoutLevel"));

  // These three lines parse, but nothing in the running game answers to their names, so the error
  // comes from executing them.
  EXPECT_NE(Run("debug no such entry"), "");
  EXPECT_NE(Run("key F13x"), "");
  EXPECT_NE(Run("click Nowhere/Button"), "");
}

TEST_F(SimSessionTest, ClockAdvanceJumpsTheWallClockWithoutFrames) {
  Open();
  EXPECT_EQ(Run("debug 飞行收益"), "");
  const double left = Number("profitLeft");
  // More than 20 seconds must be left, so that taking 10 away cannot reach the end of the buff.
  ASSERT_GT(left, 20);
  const long long frame = mSession->FrameCount();
  EXPECT_EQ(Run("clock advance 10"), "");
  EXPECT_EQ(mSession->FrameCount(), frame);
  EXPECT_NEAR(Number("profitLeft"), left - 10, 1e-3);
}

// The real binary, next to the test executables' folder.
class SimBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mBinary = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pinloop-sim";
    // Skipping returns from SetUp here and keeps the test body from running.
    if (!fs::exists(mBinary)) GTEST_SKIP() << "no pinloop-sim at " << mBinary;
    mDir = fs::temp_directory_path() / ("pinloop-simbin-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    // The save gets a subfolder of its own, so the script and output files beside it do not appear
    // in SaveFiles.
    fs::create_directories(mDir / "save");
  }
  void TearDown() override { fs::remove_all(mDir); }

  struct Result {
    // Stays -1 when the program did not exit normally, for example when a signal ended it.
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs the binary with `args` (already quoted for the shell) and `script` on standard input.
  Result Sim(const std::string& args, const std::string& script = "") {
    {
      // The temporary stream closes at the end of the statement, so the script is completely on
      // disk before the binary reads it.
      std::ofstream(mDir / "script.txt", std::ios::binary) << script;
    }
    // The paths are in single quotes for the shell, while `args` goes in unquoted so that it can
    // hold several options.
    const std::string command = "'" + mBinary.string() + "' --save-dir '" + (mDir / "save").string() +
                                "' --quiet --script - " + args + " < '" + (mDir / "script.txt").string() + "' > '" +
                                (mDir / "out.txt").string() + "' 2> '" + (mDir / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code, so it has to be unpacked first.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Read(mDir / "out.txt");
    r.err = Read(mDir / "err.txt");
    return r;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::vector<fs::path> SaveFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(mDir / "save")) files.push_back(entry.path().filename());
    // Directory iteration has no defined order; sorting makes the list stable.
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path mBinary;
  fs::path mDir;
};

TEST_F(SimBinaryTest, BadScriptLineStopsTheRunAfterTheLinesBeforeIt) {
  const Result r = Sim("--frames 5", "coins add 7\nstate\nfrobnicate\nstate\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // One line of output shows that the first state ran and the one after the bad line did not.
  ASSERT_EQ(lines.size(), 1U) << r.out;
  EXPECT_EQ(JsonNumber(lines[0], "coins"), 7);

  // A line that parses but cannot act stops the run the same way.
  const Result failed = Sim("--frames 5", "state\ndebug no such entry\nstate\n");
  EXPECT_EQ(failed.status, 2);
  EXPECT_NE(failed.err.find("line 2"), std::string::npos) << failed.err;
  EXPECT_EQ(Lines(failed.out).size(), 1U);
}

TEST_F(SimBinaryTest, OptionsThatCannotBeReadExitWithStatusTwo) {
  // `args` stands last on the command line, so a bare --frames really has no value after it.
  for (const char* args : {"--bogus", "--frames", "--frames -3", "--fps 0", "--seconds x", "--clock-start soon",
                           "--consent maybe", "--ad-seconds 0"}) {
    const Result r = Sim(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

TEST_F(SimBinaryTest, StateIsOneJsonLineWithTheWholeGame) {
  // With --frames 0 the run adds no frames to the script's three.
  const Result r = Sim("--frames 0 --clock-start 1800000000", "frames 3\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1U) << r.out;
  const std::string& s = lines[0];
  EXPECT_EQ(s.front(), '{');
  EXPECT_EQ(s.back(), '}');
  for (const char* key : {"frame", "time", "coins", "totalCoins", "diamonds", "curWorld"}) {
    EXPECT_TRUE(JsonNumber(s, key).has_value()) << key;
  }
  EXPECT_EQ(JsonNumber(s, "curWorld"), 1);
  const std::size_t worlds = s.find("\"worlds\":[{");
  ASSERT_NE(worlds, std::string::npos);
  // The search starts at the worlds list, so an id elsewhere in the line before it cannot be taken
  // for the world's.
  EXPECT_EQ(JsonNumber(s, "id", worlds), 1);
  for (const char* key : {"\"unlocked\":true", "\"layoutLevel\":", "\"pins\":", "\"runners\":[", "\"costs\":{",
                          "\"incomePerSec\":", "\"summonCount\":1", "\"buffs\":{", "\"profitMulti\":1"}) {
    EXPECT_NE(s.find(key, worlds), std::string::npos) << key;
  }
  EXPECT_EQ(RunnersOfWorldOne(s), 1);
}

TEST_F(SimBinaryTest, SecondRunResumesAndFreshMovesTheOldSaveAside) {
  ASSERT_EQ(Sim("--frames 10", "coins add 500\nop summon\n").status, 0);
  const Result resumed = Sim("--frames 0", "state\n");
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  // The 500 coins less 5 for the summon leave 495, and the second run has to find them in the
  // save.
  EXPECT_EQ(JsonNumber(resumed.out, "coins"), 495);
  EXPECT_EQ(RunnersOfWorldOne(resumed.out), 2);

  const Result fresh = Sim("--fresh --frames 0", "state\n");
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_EQ(JsonNumber(fresh.out, "coins"), 0);
  EXPECT_EQ(RunnersOfWorldOne(fresh.out), 1);
  const std::vector<fs::path> files = SaveFiles();
  int aside = 0;
  for (const fs::path& f : files) aside += f.string().find("before-fresh") != std::string::npos ? 1 : 0;
  // The old save is renamed and kept, and one fresh start leaves one such file.
  EXPECT_EQ(aside, 1);
}

// Two fresh starts within one second give the same name to the file moved
// aside, so the second move replaces (deletes) the save the first one kept.
TEST_F(SimBinaryTest, FreshStartsInTheSameSecondKeepEveryOldSave) {
  ASSERT_EQ(Sim("--frames 0", "coins add 111\n").status, 0);
  ASSERT_EQ(Sim("--fresh --frames 0", "coins add 222\n").status, 0);
  ASSERT_EQ(Sim("--fresh --frames 0", "coins add 333\n").status, 0);
  int aside = 0;
  for (const fs::path& f : SaveFiles()) aside += f.string().find("before-fresh") != std::string::npos ? 1 : 0;
  EXPECT_EQ(aside, 2);
}

TEST_F(SimBinaryTest, ClockStartMakesBuffTimesReproducible) {
  const std::string script = "debug 飞行收益\nframes 60\nstate\nclock advance 15\nstate\n";
  // Both runs use the same folder, so --fresh is needed for equal beginnings, just as the fixed
  // clock start is for equal times.
  const Result first = Sim("--fresh --frames 0 --clock-start 1800000000", script);
  const Result second = Sim("--fresh --frames 0 --clock-start 1800000000", script);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::vector<std::string> a = Lines(first.out);
  ASSERT_EQ(a.size(), 2U);
  // Compares the whole lines, so any value in the state that differs between the runs fails the
  // test.
  EXPECT_EQ(Lines(second.out), a);
  const double before = JsonNumber(a[0], "profitLeft").value_or(0);
  // The buff must outlast the jump of 15 seconds, or the difference below would not be exactly 15.
  EXPECT_GT(before, 15);
  EXPECT_NEAR(JsonNumber(a[1], "profitLeft").value_or(0), before - 15, 1e-3);
  // Equal frame numbers show that the clock jumped without the game running on.
  EXPECT_EQ(JsonNumber(a[1], "frame"), JsonNumber(a[0], "frame"));
}

TEST_F(SimBinaryTest, ReportIsASelfContainedPage) {
  const fs::path page = mDir / "r.html";
  const Result r = Sim("--seconds 30 --report '" + page.string() + "'", "coins add 1000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string html = Read(page);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // Ways in which a page could fetch something over the network. With none of them and no script,
  // the page can be read offline.
  for (const char* reference : {"src=\"http", "href=\"http", "src='http", "href='http", "url(http", "@import"}) {
    EXPECT_EQ(html.find(reference), std::string::npos) << reference;
  }
}

TEST_F(SimBinaryTest, AutoplayBuysByItself) {
  const Result r = Sim("--fresh --autoplay --seconds 600", "coins add 1e6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Autoplay's result is read from the save by a second run that adds no frames.
  const Result after = Sim("--frames 0", "state\n");
  // Spent: the lifetime total (earnings and the coins given) is above the balance.
  const double coins = JsonNumber(after.out, "coins").value_or(0);
  const double total = JsonNumber(after.out, "totalCoins").value_or(0);
  EXPECT_LT(coins, total);
  // Income level and runner count both start at 1, so one is taken off each: level 4 with 3
  // runners gives 3 + 2 = 5. A missing level reads as 1 and adds nothing.
  const double bought = JsonNumber(after.out, "incomeLevel").value_or(1) - 1 + RunnersOfWorldOne(after.out) - 1;
  EXPECT_GT(bought, 0) << after.out;
}

}  // namespace
}  // namespace pinloop::sim
