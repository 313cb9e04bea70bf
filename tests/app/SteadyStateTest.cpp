// An hour of busy play on a full track must leave the game's object counts
// where a few minutes of the same play left them: every transient thing (a
// floating text, a flying coin, a plane, an advert, a popup, a merge) goes
// back to its pool or away, and nothing piles up in a list.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Script.h"
#include "SimSession.h"
#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/ads/AdsPlatform.h"
#include "engine/audio/Audio.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "framework/EventManager.h"
#include "framework/Simulation.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "support/PinloopTest.h"
#include "ui/BaseWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"
#include "ui/SettingsWindow.h"
#include "ui/WindowMgr.h"

namespace pinloop::sim {
namespace {

namespace fs = std::filesystem;

// Coarse frames: contacts are swept, so the earning is the one at 60 fps.
constexpr double kFps = 20;
constexpr double kWarmUpSeconds = 5 * 60;
// Sanitizer builds run several times slower; twenty minutes still repeat
// every kind of round below many times over.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kPlaySeconds = 20 * 60;
#else
constexpr double kPlaySeconds = 60 * 60;
#endif
// One round of play; the hour is sixty of them.
constexpr double kRoundSeconds = 60;

using Census = std::map<std::string, long long>;

class SteadyStateTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    mDir = fs::temp_directory_path() / ("pinloop-steady-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    SimOptions options;
    options.saveDir = mDir.string();
    options.fresh = true;
    options.fps = kFps;
    options.clockStart = 1800000000;
    options.adSeconds = 3;
    mSession = std::make_unique<SimSession>(options);
    std::string error;
    ASSERT_TRUE(mSession->Start(error)) << error;
  }
  void TearDown() override {
    mSession.reset();
    fs::remove_all(mDir);
    PinloopTest::TearDown();
  }

  // Runs script lines; false on the first that fails (a button not there).
  bool Run(const std::string& lines) {
    const ScriptParse parse = ParseScript(lines);
    EXPECT_TRUE(parse.error.empty()) << lines << ": " << parse.error;
    for (const ScriptCommand& c : parse.commands) {
      std::string error;
      const bool done = mSession->Execute(c, error);
      // A finger lifts off the screen; a resting mouse pointer would hover
      // (a ray through the interface) every frame.
      if (c.verb == "tap" || c.verb == "click") engine::Input::PointerLeave();
      if (!done) {
        mFailures[c.rest + ": " + error]++;
        return false;
      }
    }
    return true;
  }
  void Advance(double seconds) { mSession->RunSeconds(seconds); }

  static FactoryInfo& World() { return *FactoryDataMgr::Instance()->CurFactoryInfo(); }
  static void Bank() { CoinMgr::Instance()->AddCoin(1e30 - CoinMgr::Instance()->mCoin()); }

  static BaseWindow* OpenWindow(const std::string& name) {
    WindowMgr& windows = WindowMgr::Instance();
    const auto it = windows.mCachedWins.find(name);
    return it != windows.mCachedWins.end() && it->second != nullptr && it->second->hasOpen ? it->second : nullptr;
  }

  // The track of a middle level with every pin and as many runners as it holds.
  void FillTrack() {
    Bank();
    FactoryInfo& world = World();
    const int level = FactoryInfo::MaxLayoutLevel() / 2;
    for (int i = 0; i < 40 && world.mLayoutLevel() < level; ++i) {
      Run("op layout");
      Advance(0.5);
      DismissPopups();
    }
    for (int i = 0; i < 40 && !world.mIsMaxPin(); ++i) Run("op pin");
    TopUpRunners();
    ASSERT_EQ(world.mLayoutLevel(), level);
    ASSERT_TRUE(world.mIsMaxPin());
    ASSERT_TRUE(world.mIsMaxHeroNum());
  }
  void TopUpRunners() {
    Bank();
    for (int i = 0; i < 40 && !World().mIsMaxHeroNum(); ++i) Run("op summon");
  }

  // Closes what a round may have left open: popups a purchase or a return opens.
  void DismissPopups() {
    static const std::pair<const char*, const char*> kClose[] = {
        {"NewFloorGetMoreWindow", "click NewFloorGetMoreWindow/btnOK"},
        {"OfflineWindow", "click OfflineWindow/btnClose"},
        {"FlyRewardWindow", "click FlyRewardWindow/btnClose"},
        {"RateWindow", "click RateWindow/btnNo"},
        {"BallsInfoWindow", "click BallsInfoWindow/mCloseBtn"},
        {"SettingsWindow", "click SettingsWindow/mBtnClose"},
        {"HeroSelectWindow", "click HeroSelectWindow/btnOK"},
        {"NewWorldWindow", "click NewWorldWindow/btnOK"},
    };
    for (int pass = 0; pass < 3 && !engine::AdsPlatform::IsShowing(); ++pass) {
      bool any = false;
      for (const auto& [name, line] : kClose) {
        if (OpenWindow(name) == nullptr) continue;
        any = true;
        Run(line);
        Advance(0.5);
      }
      if (!any) return;
    }
  }

  void WaitForAdvert() {
    for (int i = 0; i < 40 && engine::AdsPlatform::IsShowing(); ++i) Advance(0.5);
  }

  // The flying bonus: whatever plane is on screen is tapped and its reward
  // watched, tapped and declined (its button parks and runs out), or left
  // to fly away, in turn.
  void HandlePlane() {
    if (!FlyMgr::Instance()->IsShowFly) return;
    const int turn = mPlanes++ % 3;
    if (turn == 2) return;
    if (!Run("click FlyWrapperWindow/btnReward")) return;
    Advance(1);
    if (turn == 0) {
      if (Run("click FlyRewardWindow/btnSumit")) {
        ++mPlanesWatched;
        Advance(0.5);
        WaitForAdvert();
      }
    } else if (Run("click FlyRewardWindow/btnClose")) {
      ++mPlanesDeclined;
    }
    Advance(1);
  }

  // One minute of everything at once.
  void PlayRound(int round) {
    TopUpRunners();
    if (World().CanMergeHero().mSuccess) {
      Run("op merge");
      ++mMerges;
      TopUpRunners();
    }
    const double end = mSession->GameTime() + kRoundSeconds;
    while (mSession->GameTime() < end) {
      // Taps keep the track fast a good part of the time.
      for (int i = 0; i < 4; ++i) {
        Run("tap");
        Advance(0.3);
      }
      Advance(2);
      HandlePlane();
      DismissPopups();
    }
    if (round % 5 == 1) {
      // The gallery, opened and closed with its buttons, and the settings.
      if (Run("click MainWindow/btnBalls")) {
        Advance(1);
        Run("click BallsInfoWindow/mCloseBtn");
        ++mWindowsOpened;
      }
      Advance(0.5);
      // The main screen shows no settings button in this game's tuning.
      WindowMgr::Instance().OpenWindow<SettingsWindow>();
      Advance(1);
      if (OpenWindow("SettingsWindow") != nullptr) {
        Run("click SettingsWindow/mBtnClose");
        ++mWindowsOpened;
      }
      Advance(0.5);
    }
    if (round % 10 == 3) {
      // Away for two hours; the offer of the offline earnings is taken with
      // an advert or closed, in turn.
      Run("focus lost\nclock advance 7200\nfocus gained");
      Advance(3);
      if (OpenWindow("OfflineWindow") != nullptr) {
        ++mOfflineReturns;
        Run(mOfflineReturns % 2 == 0 ? "click OfflineWindow/btnAD" : "click OfflineWindow/btnClose");
        Advance(0.5);
        WaitForAdvert();
      }
    }
    DismissPopups();
  }

  static bool IsClone(const engine::GameObject& o) { return o.name().ends_with("(Clone)"); }
  static bool InsideClone(const engine::GameObject& o) {
    for (const engine::GameObject* at = &o; at != nullptr; at = at->parent()) {
      if (IsClone(*at)) return true;
    }
    return false;
  }

  Census Take() {
    Census c;
    const engine::Scene& scene = engine::Engine::Get().scene();
    long long active = 0;
    long long inactive = 0;
    long long components = 0;
    long long clickListeners = 0;
    for (const auto& object : scene.Objects()) {
      if (!object->IsAlive()) continue;
      if (const auto* button = object->GetComponent<engine::ui::Button>()) {
        clickListeners += static_cast<long long>(button->onClick.listenerCount());
      }
      if (IsClone(*object)) c["clones " + object->name()]++;
      if (InsideClone(*object)) continue;
      (object->activeInHierarchy() ? active : inactive)++;
      components += static_cast<long long>(object->components().size());
    }
    c["objects active outside clones"] = active;
    c["objects inactive outside clones"] = inactive;
    c["components outside clones"] = components;
    c["button listeners"] = clickListeners;
    long long deadSlots = 0;
    long long textsInFlight = 0;
    for (const auto& [name, idle] : ObjectPool::Instance().poolDic) {
      const auto idleCount = static_cast<long long>(ObjectPool::Instance().IdleCount(name));
      c["pool idle " + name] = idleCount;
      deadSlots += static_cast<long long>(idle.size()) - idleCount;
      if (name.starts_with("CoinFly")) textsInFlight += c["clones " + name] - idleCount;
    }
    c["pool slots of gone objects"] = deadSlots;
    c["selectables"] = static_cast<long long>(engine::ui::Selectable::AllSelectables().size());
    if (const auto* recorder = engine::Audio::Recorder()) c["audio requests kept"] = static_cast<long long>(recorder->events().size());
    c["fly buttons"] = static_cast<long long>(FlyMgr::Instance()->mFlyBtnLogics.size());
    c["tip listeners"] = static_cast<long long>(MsgTipWindow::OnTipShown().Count());
    c["any-click listeners"] = static_cast<long long>(QvButton::OnAnyClick().Count());
    c["cameras"] = static_cast<long long>(engine::Camera::allCameras().size());
    // Each floating text in flight waits out its time in a routine of its own.
    c["routines besides the texts' timers"] =
        static_cast<long long>(engine::Engine::Get().routines().Count()) - textsInFlight;
    c["tweens"] = engine::ActiveTweenCount();
    c["bus listeners"] = static_cast<long long>(EventManager::TotalListenerCount());
    c["scheduled events"] = static_cast<long long>(Simulation::Count());
    c["open windows"] = static_cast<long long>(WindowMgr::Instance().mOpenWinNames.size());
    c["created windows"] = static_cast<long long>(WindowMgr::Instance().mCachedWins.size());
    // Sinks are added through AddSink with increasing ids: a probe's id tells
    // how many were ever added, so a sink added during play shows.
    const int probe = engine::Analytics::AddSink([](const engine::AnalyticsEvent&) {});
    engine::Analytics::RemoveSink(probe);
    c["analytics sinks added"] = probe - mProbes++;
    // The runner's own record of tips and events is drained by a state line.
    mSession->StateJson();
    return c;
  }

  fs::path mDir;
  std::unique_ptr<SimSession> mSession;
  std::map<std::string, int> mFailures;
  int mPlanes = 0;
  int mPlanesWatched = 0;
  int mPlanesDeclined = 0;
  int mMerges = 0;
  int mWindowsOpened = 0;
  int mOfflineReturns = 0;
  int mProbes = 0;
};

// How far a count may be above the first census, or (absolute) at most.
struct Limit {
  std::string prefix;  // of the census kind; the longest match applies
  long long slack = 0;
  std::optional<long long> absolute;
  std::string why;
};

TEST_F(SteadyStateTest, AnHourOfPlayOnAFullTrackGrowsNothing) {
  ASSERT_NO_FATAL_FAILURE(FillTrack());
  // The busiest the track gets (the speed-up bonus under taps) during the
  // warm-up too, so the pools reach their peak before the first census.
  BufferMgr::Instance()->OpenBoost();
  int round = 0;
  while (mSession->GameTime() < kWarmUpSeconds) PlayRound(round++);
  const Census first = Take();
  Logs().Clear();
  const double start = mSession->GameTime();
  while (mSession->GameTime() < start + kPlaySeconds) PlayRound(round++);
  const Census second = Take();

  const long long runnerModels = World().mHeroMaxNum() + 4;
  const std::vector<Limit> limits = {
      {"objects active outside clones", 16, {}, "the plane and its icons may be on screen, a popup may be opening"},
      {"objects inactive outside clones", 16, {}, "the same objects, hidden"},
      {"components outside clones", 16, {}, "a window built for the first time (a rare popup) builds once"},
      {"button listeners", 2, {}, "buttons are wired once, when their window is built"},
      {"clones CoinFly", 24, {}, "the pool keeps its peak of texts in flight, which varies with how passes bunch up"},
      {"pool idle CoinFly", 24, {}, "the same texts, back in the pool"},
      {"clones FxFly", 20, {}, "one more burst of coins flying to the bar"},
      {"pool idle FxFly", 20, {}, "the same coins, back in the pool"},
      {"clones Hero_", 0, runnerModels, "as many of a level as the track held at once, and the models windows show"},
      {"pool idle Hero_", 0, runnerModels, "the same models, back in the pool"},
      {"clones Show_", 0, 2, "one show model per level for the gallery and one for a popup"},
      {"pool idle Show_", 0, 2, "the same models, back in the pool"},
      {"clones Track_", 0, {}, "the track does not change during the hour"},
      {"pool idle Track_", 0, {}, "the track does not change during the hour"},
      {"clones World_", 0, {}, "the world does not change during the hour"},
      {"clones ", 2, {}, "any other pooled model: a couple in use at once"},
      {"pool idle ", 2, {}, "any other pooled model: a couple in use at once"},
      {"pool slots of gone objects", 4, {}, "slots of destroyed idle objects are dropped at the next recycle"},
      {"selectables", 4, {}, "a popup's buttons may be active"},
      {"audio requests kept", 0, engine::RecordingAudioOutput::kMaxEvents, "the recorder keeps only recent requests"},
      {"fly buttons", 0, {}, "one button logic per reward type, made once"},
      {"tip listeners", 0, {}, "added once at start"},
      {"any-click listeners", 0, {}, "added once at start"},
      {"cameras", 0, {}, "made with the scene"},
      {"routines besides the texts' timers", 8, {}, "a plane's rest, an advert's wait, a popup's animation"},
      {"tweens", 32, {}, "a burst of coins, a plane's leg, a popup's animation"},
      {"bus listeners", 4, {}, "a window built for the first time registers once"},
      {"scheduled events", 4, {}, "a delayed call may be pending"},
      {"open windows", 1, {}, "a tip or a popup may be opening"},
      {"created windows", 2, {}, "a rare popup (a rating prompt) is built the first time it opens"},
      {"analytics sinks added", 0, {}, "sinks are added at start only"},
  };
  for (const auto& [kind, count] : second) {
    const Limit* limit = nullptr;
    for (const Limit& l : limits) {
      if (kind.starts_with(l.prefix) && (limit == nullptr || l.prefix.size() > limit->prefix.size())) limit = &l;
    }
    if (limit == nullptr) {
      ADD_FAILURE() << "no bound for " << kind;
      continue;
    }
    const long long before = first.contains(kind) ? first.at(kind) : 0;
    const long long allowed = limit->absolute ? *limit->absolute : before + limit->slack;
    EXPECT_LE(count, allowed) << kind << " went from " << before << " to " << count << " (" << limit->why << ")";
  }

  // The hour did what it was meant to: every kind of transient thing came and went.
  for (const auto& [what, n] : mFailures) ADD_FAILURE() << "failed " << n << " times: " << what;
  EXPECT_GT(mPlanesWatched, 0);
  EXPECT_GT(mPlanesDeclined, 0);
  EXPECT_GT(mPlanes - mPlanesWatched - mPlanesDeclined, 0) << "no plane left to fly away";
  EXPECT_GT(mMerges, 0);
  EXPECT_GT(mWindowsOpened, 0);
  EXPECT_GT(mOfflineReturns, 0);
  EXPECT_GT(DataMgr::Instance()->mKeyAdRewardCount->Val(), 0);
  EXPECT_GT(DataMgr::Instance()->mKeyAdInterCount->Val(), 0);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
  // A line per frame or per pin pass would be thousands a minute.
  EXPECT_LT(static_cast<double>(Logs().Lines().size()), 100 * kPlaySeconds / 60);
}

}  // namespace
}  // namespace pinloop::sim
