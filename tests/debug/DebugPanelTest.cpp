/*
 * Drives the debug panel as a user would, pressing buttons by path and sending key events, then
 * reads back what it shows. DebugMgr holds the commands, the information callbacks and the open
 * and hidden flags, and the panel catches up with them as frames run. That is why the tests let a
 * frame pass between a change and a look at the layout. The panel tests need a debug build, one
 * test covers the release build, and the last fixture boots the whole game and checks its own
 * command list.
 */
#include "debug/DebugPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "engine/Input.h"
#include "engine/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "support/PinloopTest.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowBuilder.h"

namespace pinloop {
namespace {

using engine::ui::UIDriver;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class DebugPanelTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // Skipping in SetUp also skips the test body, so no test runs with the two pointers still
    // null.
    if (!DebugMgr::IsDebug()) GTEST_SKIP() << "release build: no panel";
    mMgr = DebugMgr::Instance();
    mPanel = CreateDebugPanel();
    ASSERT_NE(mPanel, nullptr);
    Frames(1);
  }

  // The label doubles as the object's name under DebugPanel. A press that finds no target is
  // reported with the label, and the test goes on.
  void Press(const std::string& label) { EXPECT_TRUE(UIDriver::PressThroughEvents("DebugPanel/" + label)) << label; }
  // Keeps the panel's own order, so ElementsAre on the result checks the sequence as well as which
  // buttons are visible.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const engine::ui::Button* button : mPanel->ShownButtons()) names.push_back(button->gameObject()->name());
    return names;
  }
  // Top-left corner of a shown button in the layout, y growing downwards.
  engine::Vector2 CornerOf(const std::string& label) const {
    // The first match wins when two buttons share a label, so the second "a" of a list can't be
    // measured this way.
    for (const engine::ui::Button* button : mPanel->ShownButtons()) {
      if (button->gameObject()->name() != label) continue;
      const engine::Vector2 at = engine::ui::RectOf(*button->gameObject()).anchoredPosition();
      return {at.x, -at.y};
    }
    ADD_FAILURE() << label << " not shown";
    return {};
  }
  // False for a missing object as well as for an inactive one, so a negative check here does not
  // prove that the object exists.
  static bool Active(const char* path) {
    const engine::GameObject* object = engine::ui::FindByPath(path);
    return object != nullptr && object->activeInHierarchy();
  }

  DebugMgr* mMgr = nullptr;
  DebugPanel* mPanel = nullptr;
};

TEST_F(DebugPanelTest, FoldedPanelShowsTheFrameRateTheInfoLinesAndItsTwoButtons) {
  mMgr->DebugForever([] { return std::string("minute:0"); });
  mMgr->DebugForever([] { return std::string("income:5"); });
  // Sixty frames of 1/60 s give the counter one full second at a steady rate.
  Frames(60, 1.0 / 60.0);
  EXPECT_THAT(Shown(), ElementsAre("隐藏", "∨"));
  const std::string fps = mPanel->fpsText()->text;
  // With start position 0, rfind can match only at the front, so this is a prefix test. It also
  // guarantees that substr(4) is in range.
  ASSERT_EQ(fps.rfind("fps:", 0), 0U) << fps;
  const std::optional<double> value = engine::ParseDouble(fps.substr(4));
  ASSERT_TRUE(value.has_value()) << fps;
  EXPECT_NEAR(*value, 60, 1);
  EXPECT_EQ(mPanel->infoText()->text, "minute:0\nincome:5");
  // The grid's origin and cell: x from 40, 200 x 70 per button.
  EXPECT_EQ(CornerOf("隐藏"), (engine::Vector2{40, mPanel->mTop}));
  // Third column: 40 + 2 * 200 = 440. No button stands in the column at 240.
  EXPECT_EQ(CornerOf("∨"), (engine::Vector2{440, mPanel->mTop}));
}

TEST_F(DebugPanelTest, UnfoldedListShowsEveryCommandInRegistrationOrderOnTheGrid) {
  int ran = 0;
  mMgr->AddDebugMenu("a", [] {});
  mMgr->AddDebugMenu("b", [&] { ++ran; });
  mMgr->AddDebugMenu("a", [] {});  // same label again: both are kept
  mMgr->AddDebugMenu("d-T", engine::KeyCode::T, [] {});
  Press("∨");
  Frames(1);
  EXPECT_TRUE(mMgr->isOpen);
  // "60FPS" is not added by this test; it is already there and comes ahead of the commands added
  // here.
  EXPECT_THAT(Shown(), ElementsAre("隐藏", "∧", "60FPS", "a", "b", "a", "d-T"));
  // No information lines: the grid starts on the row below the top row.
  const float top = mPanel->mTop;
  // Three columns to a row. "d-T" is the fifth command, index 4, so row 1 and column 1: x = 40 +
  // 200 = 240, y = top + 70 + 70.
  const struct {
    const char* label;
    engine::Vector2 corner;
  } cases[] = {
      {"60FPS", {40, top + 70}},
      {"b", {440, top + 70}},
      {"d-T", {240, top + 140}},
  };
  for (const auto& c : cases) EXPECT_EQ(CornerOf(c.label), c.corner) << c.label;

  Press("b");
  EXPECT_EQ(ran, 1);
  Press("∧");
  Frames(1);
  EXPECT_FALSE(mMgr->isOpen);
  EXPECT_THAT(Shown(), ElementsAre("隐藏", "∨"));
  EXPECT_FALSE(Active("DebugPanel/b")) << "folded commands are put away";
}

TEST_F(DebugPanelTest, InformationLinesPushTheGridDown) {
  // One callback returns three lines, so the height must follow the line breaks in the text and
  // not the number of callbacks.
  mMgr->DebugForever([] { return std::string("one\ntwo\nthree"); });
  mMgr->isOpen = true;
  Frames(1);
  // Three lines of 24-point text take two 70-unit rows.
  EXPECT_EQ(CornerOf("60FPS"), (engine::Vector2{40, mPanel->mTop + 3 * 70}));
}

TEST_F(DebugPanelTest, PanelAtRestFollowsNewCommandsAndInformationLines) {
  std::string info = "n:0";
  // Captured by reference, so assigning to info later changes what the callback returns.
  mMgr->DebugForever([&info] { return info; });
  mMgr->isOpen = true;
  Frames(1);
  // Unfolding is a change: the lines are read for that very pass.
  EXPECT_EQ(mPanel->infoText()->text, "n:0");
  // The top row plus one row for a single line puts the grid at 2 * 70.
  EXPECT_EQ(CornerOf("60FPS").y, mPanel->mTop + 2 * 70);

  mMgr->AddDebugMenu("late", [] {});
  // A new command shows after a single frame, while changed information text may take a whole
  // refresh interval.
  Frames(1);
  EXPECT_THAT(Shown(), ElementsAre("隐藏", "∧", "60FPS", "late"));

  // Lines are read again a few times a second; more of them push the grid down.
  const int within = static_cast<int>(std::ceil(DebugPanel::kInfoRefresh * 60)) + 1;
  const struct {
    const char* info;
    int gridRow;
  } cases[] = {
      {"n:1", 2},
      {"n:2\nm:0\nk:0", 3},
      {"n:3", 2},
      {"", 1},
  };
  // The rows start over in each case: one line gives 1 + 1 = 2, three lines give 1 + 2 = 3, and no
  // text gives 1 with the text object switched off. Going from three lines back to one checks that
  // the grid also moves up again.
  for (const auto& c : cases) {
    info = c.info;
    Frames(within);
    EXPECT_EQ(mPanel->infoText()->text, c.info);
    EXPECT_EQ(Active("DebugPanel/mTxtInfo"), !info.empty()) << c.info;
    EXPECT_EQ(CornerOf("late").y, mPanel->mTop + static_cast<float>(c.gridRow) * 70) << c.info;
  }
}

TEST_F(DebugPanelTest, HiddenPanelLeavesASmallShowButtonAndShortcutsStillWork) {
  int ran = 0;
  mMgr->AddDebugMenu("fly-T", engine::KeyCode::T, [&] { ++ran; });
  Press("隐藏");
  Frames(1);
  EXPECT_TRUE(mMgr->mIsHiden);
  EXPECT_FALSE(Active("DebugPanel/Panel"));
  EXPECT_TRUE(Active("DebugPanel/显示"));
  // The show button lies outside "Panel" and is not counted among the shown buttons.
  EXPECT_TRUE(Shown().empty());

  // The key has to be down while a frame runs for the shortcut to be seen.
  engine::Input::KeyDown(engine::KeyCode::T);
  Frames(1);
  engine::Input::KeyUp(engine::KeyCode::T);
  EXPECT_EQ(ran, 1);

  Press("显示");
  Frames(1);
  EXPECT_FALSE(mMgr->mIsHiden);
  EXPECT_TRUE(Active("DebugPanel/Panel"));
  EXPECT_FALSE(Active("DebugPanel/显示"));
  EXPECT_THAT(Shown(), ElementsAre("隐藏", "∨"));
}

TEST_F(DebugPanelTest, LongListsArePagedAndPagingWrapsAround) {
  int ran = 0;
  // With "60FPS", 31 commands: a page of 24 and one of 7.
  for (int i = 1; i <= 30; ++i) {
    // Each command writes its own number, so the value of ran tells which one was pressed.
    mMgr->AddDebugMenu("c" + std::to_string(i), [&ran, i] { ran = i; });
  }
  mMgr->isOpen = true;
  Frames(1);
  ASSERT_EQ(mPanel->pageCount(), 2);
  std::vector<std::string> first{"隐藏", "∧", "60FPS"};
  for (int i = 1; i <= 23; ++i) first.push_back("c" + std::to_string(i));
  first.insert(first.end(), {"<", ">"});
  EXPECT_THAT(Shown(), ElementsAreArray(first));
  // The text counts pages from 1, while page() counts from 0.
  EXPECT_EQ(engine::ui::FindByPath("DebugPanel/mTxtPage/Text")->GetComponent<engine::ui::Text>()->text, "1/2");

  Press(">");
  Frames(1);
  EXPECT_EQ(mPanel->page(), 1);
  EXPECT_THAT(Shown(), ElementsAre("隐藏", "∧", "c24", "c25", "c26", "c27", "c28", "c29", "c30", "<", ">"));
  // The paging row stays below a full page.
  EXPECT_EQ(CornerOf(">").y, mPanel->mTop + 9 * 70);
  Press("c30");
  EXPECT_EQ(ran, 30);

  // From the last page forward leads to the first, and from the first page back leads to the last.
  Press(">");
  Frames(1);
  EXPECT_EQ(mPanel->page(), 0);
  Press("<");
  Frames(1);
  EXPECT_EQ(mPanel->page(), 1);
}

TEST_F(DebugPanelTest, PanelIsOverEveryWindowLayer) {
  UIRootTwoD* root = CreateUIRoot();
  // A full-screen block on the topmost window layer.
  WindowBuilder::Shade(root->systemCanvas->gameObject(), 0.5F);
  Frames(1);
  // The order of the layers is proved by the press itself: it has to reach the button while the
  // shade covers the screen.
  Press("隐藏");
  EXPECT_TRUE(mMgr->mIsHiden);
}

TEST(DebugPanelRelease, NoPanelIsBuiltWithoutTheDebugMenu) {
  // The opposite of the fixture's guard, so a build runs either this test or the panel tests.
  if (DebugMgr::IsDebug()) GTEST_SKIP() << "debug build";
  EXPECT_EQ(CreateDebugPanel(), nullptr);
  EXPECT_EQ(engine::ui::FindByPath("DebugPanel"), nullptr);
}

// The whole game: the panel comes with the boot and drives its commands.
class DebugPanelGameTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    ASSERT_NE(BootGameUntilReady(), nullptr);
    Frames(1);
  }
};

TEST_F(DebugPanelGameTest, ButtonsAndShortcutsRunTheGamesCommands) {
  if (!DebugMgr::IsDebug()) {
    EXPECT_EQ(engine::ui::FindByPath("DebugPanel"), nullptr);
    return;
  }
  ASSERT_NE(DebugPanel::Instance(), nullptr);
  ASSERT_TRUE(UIDriver::PressThroughEvents("DebugPanel/∨"));
  Frames(1);
  std::vector<std::string> expected{"隐藏", "∧"};
  // Taken from the manager, so the test follows the game's command list as it changes. No paging
  // buttons are expected, which holds while the commands fit on one page.
  for (const DebugMenuItem& item : DebugMgr::Instance()->Menus()) expected.push_back(item.mName);
  std::vector<std::string> shown;
  for (const engine::ui::Button* button : DebugPanel::Instance()->ShownButtons()) {
    shown.push_back(button->gameObject()->name());
  }
  EXPECT_EQ(shown, expected);

  ASSERT_TRUE(UIDriver::PressThroughEvents("DebugPanel/加钱"));
  // At this size a double has no digits left for an ordinary starting balance, so the comparison
  // does not depend on the coins held before.
  EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), 1e96);

  FactoryInfo* world = FactoryDataMgr::Instance()->CurFactoryInfo();
  // Read just before the key press, so the test does not depend on the level the game starts with.
  const int layout = world->mLayoutLevel();
  engine::Input::KeyDown(engine::KeyCode::Z);
  Frames(1);
  engine::Input::KeyUp(engine::KeyCode::Z);
  Frames(1);
  EXPECT_EQ(world->mLayoutLevel(), layout + 1);
}

}  // namespace
}  // namespace pinloop
