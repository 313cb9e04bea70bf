/*
 * Checks the life cycle that the Launch template gives its subclass: hooks in order, tables loaded
 * over frames, version handling, and saving on focus loss and quit. RecordingLaunch overrides the
 * hooks and writes each call into the shared Calls list, which the tests compare or count. Boot
 * adds the component, which runs its Awake at once, while the rest of the start-up needs frames.
 * Settings such as tableFrames therefore have to be made between Boot and the first Frames call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Launch.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "framework/AutoMgr.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "framework/Simulation.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A launcher that records its hooks and steps, with tables that take frames.
class RecordingLaunch : public Launch<RecordingLaunch> {
 public:
  int tableFrames = 0;
  bool addLateTable = false;

 protected:
  void RegisterWindowModel(const std::string& name) override { Calls().push_back("window " + name); }
  void PauseOffline(bool pause) override { Calls().push_back(pause ? "offline pause" : "offline resume"); }
  bool OfflineEnabled() const override { return true; }
  void OnVersionInit(const std::string& ver) override {
    // Recording the version as it reads inside the hook shows whether the new one was stored
    // before the hook ran.
    Calls().push_back("init " + ver + " key=" + GameVersion());
  }
  void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) override {
    Calls().push_back("upgrade " + oldVer + "->" + newVer + " key=" + GameVersion());
  }
  void OnPreInit() override { Calls().push_back("preinit"); }
  void OnProcessRefDatas(std::vector<engine::Routine>& coList) override {
    // The size shows that the list arrives empty, so these two tables are all there is to load.
    Calls().push_back("tables " + std::to_string(coList.size()));
    coList.push_back(Table("a"));
    coList.push_back(Table("b"));
  }
  void OnInitLogic() override { Calls().push_back("logic"); }
  void OnLogicUpdate() override { ++logicUpdates; }

 public:
  int logicUpdates = 0;

 private:
  // The name is taken by value because the coroutine outlives the call that made it; a reference
  // could dangle after the first wait. The body starts when the launcher reaches this table and
  // not when it is put on the list.
  engine::Routine Table(std::string name) {
    Calls().push_back("load " + name);
    for (int i = 0; i < tableFrames; ++i) co_await engine::NextFrame{};
    Calls().push_back("loaded " + name);
  }
};

class LaunchTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // The list is static and would otherwise still hold the calls of an earlier test in the same
    // process.
    Calls().clear();
  }
  RecordingLaunch* Boot(std::vector<std::string> windows = {}) {
    engine::GameObject* object = engine::CreateGameObject("Launch");
    auto* launch = object->AddComponent<RecordingLaunch>();
    launch->mWindowModels = std::move(windows);
    return launch;
  }
  static int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : Calls()) n += c == call ? 1 : 0;
    return n;
  }
};

TEST_F(LaunchTest, AwakePreparesTheProcess) {
  Boot();
  EXPECT_TRUE(Logs().Contains(" Launch Awake Begin......"));
  EXPECT_EQ(engine::Application::Culture(), "en-US");
  EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::kSleepNever);
}

TEST_F(LaunchTest, FirstLaunchCallsVersionInitOnceAfterTheLogic) {
  engine::Application::SetVersion("1.2.0");
  RecordingLaunch* launch = Boot({"Win_Main", "Win_Shop_Win_", "Plain"});
  Frames(10);
  ASSERT_TRUE(launch->inited);
  // Every "Win_" is cut from a window name, not just the leading one: "Win_Shop_Win_" becomes
  // "Shop_", and "Plain" stays as it is.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"preinit", "window Main", "window Shop_", "window Plain", "tables 0",
                                               "load a", "loaded a", "load b", "loaded b", "logic", "offline resume",
                                               "init 1.2.0 key=1.2.0"}));
  EXPECT_EQ(engine::Prefs::Current().GetString("Game_Version"), "1.2.0");
  EXPECT_EQ(DataMgr::Instance()->mStatus(), GameMainStatus::Ready);
  EXPECT_TRUE(AutoMgr::IsEnabled);
}

TEST_F(LaunchTest, UpgradeStoresTheNewVersionBeforeTheHook) {
  // A version already in the store makes this look like the launch after an update, so the upgrade
  // hook runs in place of the init hook.
  engine::Prefs::Current().SetString("Game_Version", "1.0.0");
  engine::Application::SetVersion("1.1.0");
  Boot();
  Frames(10);
  EXPECT_EQ(Count("upgrade 1.0.0->1.1.0 key=1.1.0"), 1);
  Calls().clear();
  // The store survives the relaunch and now holds 1.1.0, so a launch of the same version must call
  // neither hook.
  Relaunch();
  engine::Application::SetVersion("1.1.0");
  Boot();
  Frames(10);
  for (const std::string& c : Calls()) {
    EXPECT_EQ(c.find("upgrade"), std::string::npos);
    EXPECT_EQ(c.find("init "), std::string::npos);
  }
}

TEST_F(LaunchTest, TablesLoadOneAfterAnotherOverFrames) {
  RecordingLaunch* launch = Boot();
  launch->tableFrames = 3;
  // The first frame starts table a, which then waits three frames. It ends on the fourth frame,
  // and table b starts within that same frame.
  Frames(1);
  EXPECT_EQ(Calls().back(), "load a");
  Frames(3);
  EXPECT_EQ(Calls().back(), "load b");
  EXPECT_FALSE(launch->inited);
  Frames(10);
  EXPECT_TRUE(launch->inited);
}

TEST_F(LaunchTest, FramesBeforeInitedTickOnlyTheScheduledEvents) {
  RecordingLaunch* launch = Boot();
  launch->tableFrames = 5;
  bool fired = false;
  // A delay of 0 makes the event due at once, while the tables still hold the launcher back for
  // several frames.
  Simulation::ScheduleCall(0)->Action = [&] { fired = true; };
  Frames(2);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(launch->inited);
  EXPECT_EQ(launch->logicUpdates, 0);
  Frames(20);
  EXPECT_GT(launch->logicUpdates, 0);
}

TEST_F(LaunchTest, FocusLossSavesRegainingDoesNot) {
  int saves = 0;
  EventManager::AddListener<LGEventGameSave>([&](const LGEventGameSave&) { ++saves; });
  RecordingLaunch* launch = Boot();
  launch->tableFrames = 5;
  Frames(1);
  engine::Engine::Get().SendApplicationFocus(false);  // before inited: save, no offline call
  // The save event goes out even while the tables are loading; the offline pause has to wait until
  // the launcher is ready.
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Count("offline pause"), 0);
  engine::Engine::Get().SendApplicationFocus(true);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(Logs().Contains("OnApplicationFocus True"));

  Frames(20);
  engine::Engine::Get().SendApplicationFocus(false);
  EXPECT_EQ(Count("offline pause"), 1);
  engine::Engine::Get().SendApplicationQuit();
  // One save for each focus loss, before and after the launcher was ready, and one for the quit.
  // The offline pause misses the first of these and so stands at two.
  EXPECT_EQ(saves, 3);
  EXPECT_EQ(Count("offline pause"), 2);
  EXPECT_TRUE(Logs().Contains("OnApplicationQuit"));
}

TEST_F(LaunchTest, ASecondLauncherRemovesItself) {
  Boot();
  RecordingLaunch* second = Boot();
  // No frame has run since the second Boot, so the removal happens at once and not in a later
  // update.
  EXPECT_FALSE(engine::IsAlive(second));
  EXPECT_TRUE(Logs().Contains("has instance destory typename:RecordingLaunch, name:Launch"));
}

}  // namespace
}  // namespace pinloop
