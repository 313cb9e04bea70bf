/*
 * Drives in-process simulator sessions by script lines and checks adverts, consent, analytics
 * events, the flying bonus and the report through the state's JSON text. Run parses and executes
 * commands, State takes a snapshot, and small text helpers cut sections and values out of it.
 * Reading a state also hands over the events gathered since the previous one, so the order of
 * reads matters; the fixture collects them in mEvents. Tests that loop over cases wipe the save
 * folder before each session, while the consent test over several launches keeps it on purpose.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Script.h"
#include "SimSession.h"
#include "SimSessionFixture.h"
#include "debug/DebugMgr.h"
#include "engine/NumberText.h"
#include "services/ReportMgr.h"
#include "support/PinloopTest.h"

namespace pinloop::sim {
namespace {

namespace fs = std::filesystem;

// The object or array that follows "key": in a JSON text ("" when absent).
// The state's names hold no braces, so counting them is enough.
std::string Section(const std::string& json, const std::string& key) {
  // The quotes and colon in the tag stop a key from matching the tail of a longer one. The first
  // occurrence wins, so a key that repeats has to be looked up inside a narrower section.
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = json.find(tag);
  if (at == std::string::npos) return "";
  const std::size_t begin = at + tag.size();
  // A plain value such as null gives "", the same as a missing key.
  if (begin >= json.size() || (json[begin] != '{' && json[begin] != '[')) return "";
  int depth = 0;
  for (std::size_t i = begin; i < json.size(); ++i) {
    if (json[i] == '{' || json[i] == '[') ++depth;
    if (json[i] == '}' || json[i] == ']') --depth;
    // The scan starts on an opening bracket, so depth is 1 after the first step and returns to 0
    // at its partner. For key a in {"a":[1,{"b":2}]} it runs 1, 2, 1, 0 and yields [1,{"b":2}].
    if (depth == 0) return json.substr(begin, i - begin + 1);
  }
  return "";
}

// The plain value after "key": (number, true/false, null or a quoted text).
std::string Scalar(const std::string& json, const std::string& key) {
  // A quoted text keeps its quotes, which is why callers compare with "\"rewarded\"" but with
  // plain null or true. The value ends at the first comma or closing bracket, so a text holding
  // one of these would be cut short.
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = json.find(tag);
  if (at == std::string::npos) return "";
  const std::size_t begin = at + tag.size();
  return json.substr(begin, json.find_first_of(",}]", begin) - begin);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one character after each hit, so overlapping matches would count too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Widget paths as the state lists them. The click commands below use a shorter path that leaves
// out Bottom.
constexpr const char* kRunnerButton = "MainWindow/Bottom/mFreeRunner/btnMain";
constexpr const char* kRunnerBadge = "MainWindow/Bottom/mFreeRunner/btnMain/goADInfo";

// In-process sessions with the ads platform's options, on a save folder of their own.
class SimAdvertsTest : public SimSessionFixture {
 protected:
  using SimSessionFixture::Open;
  // The using declaration above keeps the fixture's own Open overloads visible, which this one
  // would otherwise hide.
  SimSession& Open(engine::ConsentAtLaunch consent) {
    SimOptions options;
    options.consent = consent;
    return Open(options);
  }
  // Runs script lines; the first error, or "".
  std::string Run(const std::string& lines) {
    // On a parse error the commands before the bad line still run; the error is then returned at
    // the end, after the failed expectation has been recorded.
    const ScriptParse parse = ParseScript(lines);
    EXPECT_TRUE(parse.error.empty()) << lines << ": " << parse.error;
    for (const ScriptCommand& c : parse.commands) {
      std::string error;
      // Stops at the first command that fails, so later lines do not act on a state the script did
      // not intend.
      if (!mSession->Execute(c, error)) return error;
    }
    return parse.error;
  }
  // Every state line; the events of all of them gather in mEvents.
  std::string State() {
    // Events appear in one state and are gone from the next, so they are kept here before the
    // caller looks at anything else. mEvents becomes several arrays in a row, which is fine for
    // text searches but is not one JSON value.
    std::string state = mSession->StateJson();
    mEvents += Section(state, "events");
    return state;
  }
  std::string Adverts() { return Section(State(), "adverts"); }
  // The flags of one widget of an open window.
  std::string Widget(const std::string& state, const std::string& path) {
    // Cuts from the opening brace after the path to the first closing brace, both included. This
    // holds as long as a widget's flags contain no nested object. An absent widget gives "".
    const std::string widgets = Section(state, "widgets");
    const std::string tag = "\"" + path + "\":";
    const std::size_t at = widgets.find(tag);
    return at == std::string::npos ? "" : widgets.substr(at + tag.size(), widgets.find('}', at) - at - tag.size() + 1);
  }
  // Counts level keys in the first runners list of the state, one for each runner.
  int Runners(const std::string& state) { return Occurrences(Section(state, "runners"), "\"level\":"); }

  // Events from the State calls since the last clear; a test that loops over cases has to clear it
  // itself.
  std::string mEvents;
};

TEST_F(SimAdvertsTest, ARewardedAdvertFromTheRunnerBadgeLastsItsSecondsAndPaysOnlyWhenWatched) {
  struct Case {
    const char* watch;
    bool paid;
  };
  for (const Case& c : {Case{"full", true}, Case{"skip", false}}) {
    SCOPED_TRACE(c.watch);
    // An old save would bring its runners and reward count along, and the checks for one runner
    // and a count of 0 or 1 need a new game.
    fs::remove_all(mDir);
    mEvents.clear();
    SimOptions options;
    // With 3 seconds the checks fall at 1.2, 1.8 and 3.3 seconds: before the halfway point at 1.5,
    // between it and the end, and after the end. Only the middle one tells a skipped advert from a
    // watched one while it runs.
    options.adSeconds = 3;
    Open(options);
    // Coins short of a runner and an advert loaded: the badge offers the runner for an advert.
    ASSERT_EQ(Run("coins set 0\nadvance 2"), "");
    const std::string before = State();
    ASSERT_EQ(Scalar(Section(before, "adverts"), "rewardReady"), "true");
    EXPECT_EQ(Widget(before, kRunnerBadge), R"({"shown":true})");
    EXPECT_EQ(Widget(before, kRunnerButton), R"({"shown":true,"interactable":true})");
    ASSERT_EQ(Runners(before), 1);

    ASSERT_EQ(Run(std::string("ads watch ") + c.watch + "\nclick MainWindow/mFreeRunner/btnMain"), "");
    EXPECT_EQ(Scalar(Adverts(), "showing"), "\"rewarded\"");
    // A skipped advert is closed halfway; a watched one plays to its end.
    ASSERT_EQ(Run("advance 1.2"), "");
    EXPECT_EQ(Scalar(Adverts(), "showing"), "\"rewarded\"");
    ASSERT_EQ(Run("advance 0.6"), "");
    EXPECT_EQ(Scalar(Adverts(), "showing"), c.paid ? "\"rewarded\"" : "null");
    ASSERT_EQ(Run("advance 1.5"), "");
    const std::string after = State();
    EXPECT_EQ(Scalar(Section(after, "adverts"), "showing"), "null");
    EXPECT_EQ(Scalar(Section(after, "adverts"), "rewardCount"), c.paid ? "1" : "0");
    EXPECT_EQ(Runners(after), c.paid ? 2 : 1);
    // Searches mEvents, not the last state, because the earlier State and Adverts calls have
    // already taken events out of the session. Showing is reported in both cases, the reward only
    // when the advert was watched.
    EXPECT_EQ(Occurrences(mEvents, R"("name":"ad_CommonAD_Runner_Reward_Showed")"), 1) << mEvents;
    EXPECT_EQ(Occurrences(mEvents, R"("name":"AdRewardCount:0001")"), c.paid ? 1 : 0) << mEvents;
    // Ends the session before the next pass wipes its save folder.
    mSession->Quit();
  }
}

TEST_F(SimAdvertsTest, ConsentAtLaunchDecidesWhetherAdvertsLoad) {
  struct Case {
    engine::ConsentAtLaunch consent;
    const char* answer;  // "" when no form is expected
    bool ready;
  };
  const Case cases[] = {
      {engine::ConsentAtLaunch::NotRequired, "", true},
      {engine::ConsentAtLaunch::Obtained, "", true},
      {engine::ConsentAtLaunch::Denied, "", false},
      {engine::ConsentAtLaunch::Required, "accept", true},
      {engine::ConsentAtLaunch::Required, "decline", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.consent)) + " " + c.answer);
    fs::remove_all(mDir);
    Open(c.consent);
    ASSERT_EQ(Run("coins set 0\nadvance 2"), "");
    // An empty answer marks the cases in which no form may appear.
    const bool form = *c.answer != '\0';
    EXPECT_EQ(Scalar(Adverts(), "consentForm"), form ? "true" : "false");
    if (form) {
      // While the form waits for an answer no advert may be loaded, even though two seconds have
      // passed.
      EXPECT_EQ(Scalar(Adverts(), "rewardReady"), "false");
      ASSERT_EQ(Run(std::string("consent ") + c.answer), "");
      EXPECT_EQ(Scalar(Adverts(), "consentForm"), "false");
    }
    // With the form answered or never shown, a further answer must be refused with this message.
    EXPECT_EQ(Run("consent accept"), "no consent form is showing");
    // Leaves ample time for loading, so a false below means that adverts are held back and not
    // merely late.
    ASSERT_EQ(Run("advance 10"), "");
    const std::string state = State();
    const std::string adverts = Section(state, "adverts");
    EXPECT_EQ(Scalar(adverts, "rewardReady"), c.ready ? "true" : "false");
    EXPECT_EQ(Scalar(adverts, "interReady"), c.ready ? "true" : "false");
    // Without an advert the runner button, short of coins, cannot be pressed.
    EXPECT_EQ(Widget(state, kRunnerButton),
              c.ready ? R"({"shown":true,"interactable":true})" : R"({"shown":true,"interactable":false})");
    EXPECT_EQ(Widget(state, kRunnerBadge), c.ready ? R"({"shown":true})" : R"({"shown":false})");
    mSession->Quit();
  }
}

// The three sessions share one save folder, which is not cleared between them, so each later
// launch finds the earlier answer.
TEST_F(SimAdvertsTest, RequiredAsksAgainOnASaveThatAnsweredBeforeAndObtainedDoesNot) {
  Open(engine::ConsentAtLaunch::Required);
  ASSERT_EQ(Run("advance 1\nconsent accept\nadvance 2"), "");
  EXPECT_EQ(Scalar(Adverts(), "rewardReady"), "true");
  Open(engine::ConsentAtLaunch::Required);
  ASSERT_EQ(Run("advance 1"), "");
  EXPECT_EQ(Scalar(Adverts(), "consentForm"), "true");
  ASSERT_EQ(Run("consent decline\nadvance 3"), "");
  EXPECT_EQ(Scalar(Adverts(), "rewardReady"), "false");
  // The last answer on this save was a refusal, yet Obtained at launch loads adverts without
  // asking.
  Open(engine::ConsentAtLaunch::Obtained);
  ASSERT_EQ(Run("advance 2"), "");
  EXPECT_EQ(Scalar(Adverts(), "consentForm"), "false");
  EXPECT_EQ(Scalar(Adverts(), "rewardReady"), "true");
}

TEST_F(SimAdvertsTest, NetworkChangesWhileRunning) {
  Open();
  // An advert is loaded, but showing it fails, so nothing is left on screen after a few frames.
  ASSERT_EQ(Run("coins set 0\nadvance 2\nads show-fail on\nclick MainWindow/mFreeRunner/btnMain\nframes 5"), "");
  std::string state = State();
  EXPECT_EQ(Scalar(Section(state, "adverts"), "showing"), "null");
  EXPECT_TRUE(Has(Section(state, "events"), R"("name":"ad_Total_Reward_FailedShow:Simulated show failure")"));

  // Without fill the advert watched now is not replaced until fill returns.
  ASSERT_EQ(Run("ads show-fail off\nadvance 2\nads fill off\nclick MainWindow/mFreeRunner/btnMain\nadvance 8"), "");
  state = State();
  // The failed show earlier does not count as a reward; just the advert watched now does.
  EXPECT_EQ(Scalar(Section(state, "adverts"), "rewardCount"), "1");
  EXPECT_EQ(Scalar(Section(state, "adverts"), "rewardReady"), "false");
  EXPECT_TRUE(Has(Section(state, "events"), R"("name":"ad_Total_Reward_LoadFailed:No fill")"));
  // Loading is not expected to resume at the moment fill returns, so a whole minute is allowed.
  ASSERT_EQ(Run("ads fill on\nadvance 60"), "");
  EXPECT_EQ(Scalar(Adverts(), "rewardReady"), "true");
}

TEST_F(SimAdvertsTest, EventsAreListedOnceAndTheNextStateStartsAfresh) {
  Open();
  ASSERT_EQ(Run("advance 2"), "");
  const std::string first = Section(State(), "events");
  for (const char* name : {"FactoryUnlock:0001", "FloorUnlock:0001_001", "ad_Total_Reward_Loaded"}) {
    // Matches the complete object up to its closing brace, so an event whose name merely starts
    // the same is not counted.
    EXPECT_EQ(Occurrences(first, std::string(R"({"channel":"design","name":")") + name + "\"}"), 1) << name;
  }
  EXPECT_TRUE(Has(first, R"({"channel":"custom","name":"minutes_thousand"})")) << first;
  // No command runs between the two reads, so the second has nothing new to list.
  EXPECT_EQ(Section(State(), "events"), "[]");
  ASSERT_EQ(Run("coins set 0\nclick MainWindow/mFreeRunner/btnMain"), "");
  const std::string click = Section(State(), "events");
  EXPECT_EQ(Occurrences(click, R"("name":"ad_CommonAD_Runner_Reward_BtnClick")"), 1) << click;
  EXPECT_FALSE(Has(click, "FactoryUnlock")) << click;
}

TEST_F(SimAdvertsTest, FlyStateFollowsThePlaneAndTheParkedOffer) {
  struct Case {
    const char* start;
  };
  // The plane can be sent by the debug entry or come by itself after about a minute; both must
  // behave alike from there on.
  for (const Case& c : {Case{"debug 飞行-T\nframes 5"}, Case{"advance 61"}}) {
    SCOPED_TRACE(c.start);
    fs::remove_all(mDir);
    Open();
    std::string fly = Section(State(), "fly");
    EXPECT_EQ(fly, R"({"shown":false,"type":null,"buttons":{}})");
    ASSERT_EQ(Run(c.start), "");
    fly = Section(State(), "fly");
    EXPECT_EQ(Scalar(fly, "shown"), "true") << fly;
    const std::string type = Scalar(fly, "type");
    // The kind of bonus is not fixed, so whichever came is remembered to find its parked button
    // later.
    EXPECT_TRUE(type == "\"AddHero\"" || type == "\"Boost\"" || type == "\"Coin\"" || type == "\"Profit\"") << fly;

    // Declined: the offer waits on the main screen for 15 s.
    ASSERT_EQ(Run("frames 120\nclick FlyWrapperWindow/btnReward\nframes 30\nclick FlyRewardWindow/btnClose\nframes 60"), "");
    fly = Section(State(), "fly");
    EXPECT_EQ(Scalar(fly, "shown"), "false");
    const std::string buttons = Section(fly, "buttons");
    // The type still carries its JSON quotes; dropping the first and last character turns "Coin"
    // with quotes into the key Coin.
    const std::optional<double> left = engine::ParseDouble(Scalar(buttons, type.substr(1, type.size() - 2)));
    ASSERT_TRUE(left.has_value()) << fly;
    // The 60 frames after closing the popup take one second off the 15, which leaves about 14.
    EXPECT_NEAR(*left, 14, 0.1);
    // Another 15 seconds is more than what is left, so the offer must have expired.
    ASSERT_EQ(Run("advance 15"), "");
    EXPECT_EQ(Section(Section(State(), "fly"), "buttons"), "{}");
    mSession->Quit();
  }
}

TEST_F(SimAdvertsTest, ReportCarriesTheGamesOwnRecorder) {
  if (!DebugMgr::IsDebug()) GTEST_SKIP() << "the recorder exists only in a debug build";
  const fs::path page = mDir / "report.html";
  SimOptions options;
  options.report = page.string();
  Open(options);
  EXPECT_TRUE(ReportMgr::IsEnabled);
  ASSERT_EQ(Run("coins add 1000\nadvance 5\nop summon\nop summon\nadvance 21"), "");
  std::string error;
  // The page is written into the save folder, which therefore has to exist first.
  fs::create_directories(mDir);
  ASSERT_TRUE(mSession->WriteReport(error)) << error;
  const auto& recorder = mSession->Report()->RecorderData();
  ASSERT_TRUE(recorder.has_value());
  EXPECT_EQ(recorder->coins.size(), 2U);
  EXPECT_EQ(recorder->incomes.size(), 2U);
  // Asserted before the lookup below, because at() throws for a missing key.
  ASSERT_TRUE(recorder->events.contains("AddHero"));
  // The first runner of the world's set-up and the two bought.
  EXPECT_EQ(recorder->events.at("AddHero").size(), 3U);

  std::ifstream in(page, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string html = all.str();
  EXPECT_TRUE(Has(html, "Recorded by the game"));
  // The count in the page's table must agree with the three events in the recorder's data.
  EXPECT_TRUE(Has(html, "<td>AddHero</td><td>3</td>")) << html;
  EXPECT_TRUE(Has(html, "Lifetime coins (recorder)"));
}

TEST_F(SimAdvertsTest, WithoutReportTheRecorderStaysOff) {
  Open();
  // Without a report path the flag stays false and no recorder object is created.
  EXPECT_FALSE(ReportMgr::IsEnabled);
  EXPECT_FALSE(ReportMgr::HasInstance());
}

}  // namespace
}  // namespace pinloop::sim
