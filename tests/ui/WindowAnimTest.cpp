/*
 * Runs a window through the open and close animations and checks scale, alpha and position at both
 * ends, together with the moment OnOpen or OnClose runs. Open registers a template with the
 * animations under test and a length of 0.5 s, opens it and hands back the window; Count reads the
 * hook journal that the windows write. Frames then carries the animation on: 20 frames, 0.33 s,
 * are short of the end and 40, 0.67 s, are past it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowTestSupport.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace pinloop::test {
namespace {

class WindowAnimTest : public WindowTest {
 protected:
  AWindow* Open(OpenAnimType open, OpenAnimType close) {
    WindowInfo settings = Settings(0, open, close);
    settings.animTime = 0.5F;
    settings.defaultPos = {0, -800, 0};
    settings.openPos = {0, 0, 0};
    RegisterTestWindow<AWindow>(settings);
    AWindow::OpenWindow();
    return AWindow::Instance();
  }
  static int Count(const char* hook) { return static_cast<int>(std::ranges::count(Journal(), hook)); }
};

struct Look {
  float scale;
  float alpha;
  float y;
};

// The state right after the animation starts and once it has run, on
// unscaled time: the game's time scale is 0 throughout.
TEST_F(WindowAnimTest, OpenAnimationsStartFromTheirStartStateAndEndShown) {
  const struct {
    OpenAnimType type;
    Look start;
    bool immediate;
  } cases[] = {
      {OpenAnimType::None, {1, 1, 0}, true},         {OpenAnimType::Position, {1, 1, -800}, false},
      {OpenAnimType::Scale, {0, 1, 0}, false},       {OpenAnimType::Alpha, {1, 0, 0}, false},
      {OpenAnimType::ScaleAndAlpha, {0, 0, 0}, false}, {OpenAnimType::Custom, {1, 1, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    // The test framework runs SetUp once per test, so the loop renews the fixture by hand;
    // otherwise the window and journal of the case before would still be there.
    TearDown();
    SetUp();
    engine::Engine::Get().SetTimeScale(0);
    AWindow* a = Open(c.type, OpenAnimType::None);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, c.start.scale);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, c.start.alpha);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, c.start.y);
    EXPECT_EQ(Count("AWindow.OnOpen"), c.immediate ? 1 : 0);
    // Custom runs no animation: it logs one line and shows the window at once, as None does.
    EXPECT_EQ(Logs().Count("未实现"), c.type == OpenAnimType::Custom ? 1 : 0);
    Frames(20);
    EXPECT_EQ(Count("AWindow.OnOpen"), c.immediate ? 1 : 0) << "not before animTime";
    Frames(20);
    EXPECT_EQ(Count("AWindow.OnOpen"), 1);
    EXPECT_FALSE(a->tweener.IsActive());
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0);
  }
}

TEST_F(WindowAnimTest, CloseAnimationsEndHidden) {
  const struct {
    OpenAnimType type;
    Look end;
    bool immediate;
  } cases[] = {
      {OpenAnimType::None, {1, 1, 0}, true},          {OpenAnimType::Position, {1, 1, -800}, false},
      {OpenAnimType::Scale, {0, 1, 0}, false},        {OpenAnimType::Alpha, {1, 0, 0}, false},
      {OpenAnimType::ScaleAndAlpha, {0, 0, 0}, false}, {OpenAnimType::Custom, {1, 1, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    TearDown();
    SetUp();
    AWindow* a = Open(OpenAnimType::None, c.type);
    WindowMgr::Instance().CloseWindow<AWindow>();
    // Without an animation the window is hidden inside the call; otherwise it has to stay active
    // for the animation to be seen.
    EXPECT_EQ(a->gameObject()->activeSelf(), !c.immediate);
    Frames(40);
    EXPECT_EQ(Count("AWindow.OnClose"), 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The hidden window keeps the end state, so an opening cannot rely on finding scale and alpha
    // at 1.
    EXPECT_FLOAT_EQ(a->transform().localScale().x, c.end.scale);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, c.end.alpha);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, c.end.y);
  }
}

TEST_F(WindowAnimTest, ReopeningCancelsTheFadeOfAnInterruptedClose) {
  AWindow* a = Open(OpenAnimType::ScaleAndAlpha, OpenAnimType::ScaleAndAlpha);
  Frames(40);
  WindowMgr::Instance().CloseWindow<AWindow>();
  // 10 frames, 0.17 s, stop the close part way. The 60 that follow outlast both animations, so a
  // fade or a pending OnClose left behind would show.
  Frames(10);
  AWindow::OpenWindow();
  Frames(60);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);
  EXPECT_EQ(Count("AWindow.OnClose"), 0);
}

}  // namespace
}  // namespace pinloop::test
