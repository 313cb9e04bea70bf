/*
 * Checks which managers the launcher creates and updates, and in what order, for different sets of
 * optional services. Boot stores the wanted set in ToEnable before it adds TracingLaunch, whose
 * OnPreInit turns the matching flags on. As the launcher runs, OnManagerStep appends each step to
 * Steps, and the tests compare that list with the expected names. Both are function statics, so
 * tests and launcher share them without the launcher taking arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/Launch.h"
#include "debug/DebugMgr.h"
#include "engine/GameObject.h"
#include "services/AdTriggerMgr.h"
#include "services/FlyMgr.h"
#include "services/OfflineMgr.h"
#include "services/ReportMgr.h"
#include "support/PinloopTest.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowTemplates.h"

namespace pinloop {
namespace {

struct Enabled {
  bool offline = false;
  bool fly = false;
  bool adTrigger = false;
  bool report = false;
};

Enabled& ToEnable() {
  static Enabled enabled;
  return enabled;
}
std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

// A launcher that enables the chosen services and writes down each manager
// step as it runs.
class TracingLaunch : public Launch<TracingLaunch> {
 protected:
  void OnPreInit() override {
    // The flags are only ever turned on here. A later case that needs one off relies on the
    // Relaunch before its Boot.
    if (ToEnable().offline) OfflineMgr::IsEnabled = true;
    if (ToEnable().fly) FlyMgr::IsEnabled = true;
    if (ToEnable().adTrigger) AdTriggerMgr::IsEnabled = true;
    if (ToEnable().report) ReportMgr::IsEnabled = true;
  }
  void OnManagerStep(ManagerStep step, std::string_view manager) override {
    Steps().push_back((step == ManagerStep::Create ? "create " : "update ") + std::string(manager));
  }
};

class LaunchManagersTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Steps().clear();
  }
  void Boot(Enabled enabled) {
    ToEnable() = enabled;
    RegisterWindowTemplates();
    CreateUIRoot();
    launch = engine::CreateGameObject("Launch")->AddComponent<TracingLaunch>();
    // Stops at the first frame that finds the launcher ready, so the recorded steps hold the
    // creation and no update yet; 60 frames is the limit for a boot that hangs.
    for (int i = 0; i < 60 && !launch->inited; ++i) Frames(1);
    ASSERT_TRUE(launch->inited);
  }
  TracingLaunch* launch = nullptr;
};

using Names = std::vector<std::string>;
const Names kAlways{"AutoMgr", "PlayTimeMgr", "RateMgr", "BufferMgr", "CoinMgr"};
// RateMgr is missing here because it is created but has no step of its own in a frame.
const Names kAlwaysUpdated{"AutoMgr", "PlayTimeMgr", "BufferMgr", "CoinMgr"};

Names Prefixed(const char* prefix, const Names& names) {
  Names out;
  for (const std::string& n : names) out.push_back(prefix + n);
  return out;
}

TEST_F(LaunchManagersTest, OptionalManagersAreCreatedAfterTheCoinsAndUpdatedInOrderOnlyWhenEnabled) {
  struct Case {
    Enabled enabled;
    Names created;  // after the ones always there
    Names updated;  // after the ones always updated
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{.fly = true}, {"FlyMgr"}, {"FlyMgr"}},
      {{.offline = true, .adTrigger = true}, {"OfflineMgr", "AdTriggerMgr"}, {"AdTriggerMgr"}},
      {{.offline = true, .fly = true, .adTrigger = true},
       {"OfflineMgr", "FlyMgr", "AdTriggerMgr"},
       {"FlyMgr", "AdTriggerMgr"}},
  };
  for (const Case& c : cases) {
    // The number of optional managers, 0 to 3, differs from case to case and so names the failing
    // one.
    SCOPED_TRACE(c.created.size());
    Relaunch();
    Steps().clear();
    Boot(c.enabled);
    Names created = Prefixed("create ", kAlways);
    for (const std::string& n : Prefixed("create ", c.created)) created.push_back(n);
    EXPECT_EQ(Steps(), created);

    // Drops the creation steps, so that the list holds exactly one frame of updates.
    Steps().clear();
    Frames(1);
    Names updated = Prefixed("update ", kAlwaysUpdated);
    for (const std::string& n : Prefixed("update ", c.updated)) updated.push_back(n);
    EXPECT_EQ(Steps(), updated);

    EXPECT_EQ(OfflineMgr::HasInstance(), c.enabled.offline);
    EXPECT_EQ(FlyMgr::HasInstance(), c.enabled.fly);
    EXPECT_EQ(AdTriggerMgr::HasInstance(), c.enabled.adTrigger);
    // The plane's overlay opens with the flying bonus and stays open.
    const FlyWrapperWindow* overlay = FlyWrapperWindow::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->hasOpen, c.enabled.fly);
  }
}

TEST_F(LaunchManagersTest, TheRecorderComesFirstAndOnlyInADebugBuildThatEnabledIt) {
  Boot({.report = true});
  ASSERT_FALSE(Steps().empty());
  if (DebugMgr::IsDebug()) {
    EXPECT_EQ(Steps().front(), "create ReportMgr");
    EXPECT_TRUE(ReportMgr::HasInstance());
  } else {
    EXPECT_FALSE(ReportMgr::HasInstance());
  }
  // In a debug build the recorder takes index 0 and moves AutoMgr to index 1; otherwise AutoMgr is
  // first.
  EXPECT_EQ(Steps()[DebugMgr::IsDebug() ? 1 : 0], "create AutoMgr");
}

}  // namespace
}  // namespace pinloop
