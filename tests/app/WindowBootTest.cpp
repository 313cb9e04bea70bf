/*
 * Boots the game and follows its loading screen through the window events on the EventManager. The
 * test looks twice, after one frame while start-up is still going on and again after sixty more,
 * when the window must have closed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/ui/Canvas.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "support/PinloopTest.h"
#include "ui/LoadingWindow.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

namespace pinloop {
namespace {

using ::testing::ElementsAre;

class WindowBootTest : public test::PinloopTest {};

TEST_F(WindowBootTest, LoadingWindowShowsDuringStartUpAndClosesAtItsEnd) {
  std::vector<std::string> seen;
  // The listeners go in before BootGame, so that no event sent during the boot itself is missed.
  EventManager::AddListener<LGEventOpenWindow>([&](const LGEventOpenWindow& e) { seen.push_back("open:" + e.mName); });
  EventManager::AddListener<LGEventCloseWindow>([&](const LGEventCloseWindow& e) { seen.push_back("close:" + e.mName); });
  GameLaunch* launch = BootGame();
  ASSERT_NE(UIRootTwoD::Instance(), nullptr);
  Frames(1);
  EXPECT_THAT(seen, ElementsAre("open:LoadingWindow"));
  EXPECT_FALSE(launch->inited);
  EXPECT_TRUE(WindowMgr::Instance().IsBlockCtrl()) << "the loading screen blocks the world";

  Frames(60);
  ASSERT_TRUE(launch->inited);
  // Counted rather than matched as a whole list, since other windows may open by now; the loading
  // window must still open and close exactly once.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "open:LoadingWindow"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "close:LoadingWindow"), 1);
  EXPECT_FALSE(LoadingWindow::Instance()->hasOpen);
  EXPECT_EQ(LoadingWindow::Instance()->transform().parent(), &UIRootTwoD::Instance()->systemCanvas->transform());
  EXPECT_EQ(WindowMgr::Instance().mUIPath, "UI");
  EXPECT_FALSE(Logs().Contains("无法获得窗口"));
}

}  // namespace
}  // namespace pinloop
