/*
 * Tests the shared DebugMgr instance, which offers a debug menu, key shortcuts driven by frames, a
 * frame rate reading and the look of on-screen labels. Several expectations branch on
 * DebugMgr::IsDebug(), so the same tests hold in both kinds of build: outside a debug build
 * commands do not run and status text stays empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugMgr.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class DebugMgrTest : public test::PinloopTest {};

TEST_F(DebugMgrTest, SixtyFpsComesFirstAndOthersFollowInOrder) {
  DebugMgr* mgr = DebugMgr::Instance();
  mgr->AddDebugMenu("game", [] {});
  mgr->AddDebugMenu("Pause-Space", engine::KeyCode::Space, [] {});
  // Two commands were added but three are listed, because the manager puts its own "60FPS" entry
  // first.
  ASSERT_EQ(mgr->Menus().size(), 3U);
  EXPECT_EQ(mgr->Menus()[0].mName, "60FPS");
  EXPECT_EQ(mgr->Menus()[1].mName, "game");
  EXPECT_EQ(mgr->Menus()[2].mKeyCode, engine::KeyCode::Space);
}

TEST_F(DebugMgrTest, CommandsRunByLabelOnlyInADebugBuild) {
  // Starting from 30 makes the command's effect visible, as a rate already at 60 would prove
  // nothing.
  engine::Application::SetTargetFrameRate(30);
  EXPECT_EQ(DebugMgr::Instance()->RunDebugMenu("60FPS"), DebugMgr::IsDebug());
  EXPECT_EQ(engine::Application::TargetFrameRate(), DebugMgr::IsDebug() ? 60 : 30);
}

TEST_F(DebugMgrTest, ShortcutRunsOnceOnThePressInADebugBuild) {
  int ran = 0;
  DebugMgr::Instance()->AddDebugMenu("fly", engine::KeyCode::T, [&] { ++ran; });
  engine::Input::KeyDown(engine::KeyCode::T);
  // The key stays down for three frames, yet only the press counts.
  Frames(3);  // held
  engine::Input::KeyUp(engine::KeyCode::T);
  Frames(1);
  EXPECT_EQ(ran, DebugMgr::IsDebug() ? 1 : 0);
}

TEST_F(DebugMgrTest, StatusLinesAreKeptOnlyInADebugBuild) {
  DebugMgr::Instance()->DebugForever([] { return std::string("minute:0"); });
  EXPECT_EQ(DebugMgr::Instance()->DebugInfoText(), DebugMgr::IsDebug() ? "minute:0" : "");
  EXPECT_EQ(DebugMgr::Instance()->IsShowTriangleNum(), false);
}

TEST_F(DebugMgrTest, FrameRateIsRecomputedEveryHalfSecond) {
  DebugMgr* mgr = DebugMgr::Instance();
  // Thirty frames of 1/60 second make up the half second after which the rate is worked out.
  Frames(30, 1.0 / 60.0);
  if (!DebugMgr::IsDebug()) {
    EXPECT_EQ(mgr->frames, 0);
    return;
  }
  EXPECT_NEAR(mgr->fps, 60, 1);
  EXPECT_EQ(mgr->FpsText().rfind("fps:", 0), 0U);
}

TEST_F(DebugMgrTest, LabelsTurnToTheWarningColourFromTheThreshold) {
  DebugMgr* mgr = DebugMgr::Instance();
  struct Case {
    int triangles;
    bool warning;
    int fontSize;
  };
  // The size is 30 plus the whole thousands of triangles: 1999 gives 31 and 12345 gives 42. The
  // warning colour starts at exactly 2000.
  for (const Case c : {Case{0, false, 30}, Case{1999, false, 31}, Case{2000, true, 32}, Case{12345, true, 42}}) {
    const DebugMgr::TriangleLabelLook look = mgr->LookOfTriangleLabel(c.triangles, 7);
    EXPECT_EQ(look.color, c.warning ? mgr->mBigThanColor : mgr->mDefaultColor) << c.triangles;
    EXPECT_EQ(look.fontSize, c.fontSize) << c.triangles;
  }
  EXPECT_EQ(mgr->LookOfTriangleLabel(12345, 7).text, "12.3K");
  mgr->_IsShowVertex = true;
  // With this switch on, the label shows the second argument in place of the triangle count.
  EXPECT_EQ(mgr->LookOfTriangleLabel(12345, 7).text, "7");
}

TEST_F(DebugMgrTest, ButtonsAreLaidOutOnAGridFromThePanelOrigin) {
  const DebugMgr::ButtonRect rect = DebugMgr::Instance()->AddButtonRect(2, 3);
  // Column 2 starts at 440, after a left margin of 40; rows have no such margin, so row 3 starts
  // at 210.
  EXPECT_EQ(rect.x, 40 + 2 * 200);
  EXPECT_EQ(rect.y, 3 * 70);
  EXPECT_EQ(rect.width, 200);
  EXPECT_EQ(rect.height, 70);
}

}  // namespace
}  // namespace pinloop
