/*
 * Exercises DebugMenu on its own: commands are stored with a label and an optional key, then run
 * by label, by place or by shortcut, while text providers supply the information lines. The
 * constructor's flag decides whether stored commands may run and lines are collected. Local
 * counters and lists captured by reference show what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugMenu.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

class DebugMenuTest : public test::PinloopTest {};

std::vector<std::string> Labels(const DebugMenu& menu) {
  std::vector<std::string> labels;
  for (const DebugMenuItem& item : menu.Menus()) labels.push_back(item.mName);
  return labels;
}

TEST_F(DebugMenuTest, CommandsKeepRegistrationOrderAndDuplicates) {
  std::vector<std::string> ran;
  DebugMenu menu(true);
  menu.AddDebugMenu("a", [&] { ran.push_back("a1"); });
  menu.AddDebugMenu("b", engine::KeyCode::T, [&] { ran.push_back("b"); });
  menu.AddDebugMenu("a", engine::KeyCode::T, [&] { ran.push_back("a2"); });
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(menu.Menus()[0].mKeyCode, engine::KeyCode::None);

  EXPECT_TRUE(menu.RunMenu("a"));     // the first of that label
  EXPECT_TRUE(menu.RunMenuAt(2));     // the duplicate, by place
  EXPECT_FALSE(menu.RunMenu("A"));    // labels match exactly
  EXPECT_FALSE(menu.RunMenu("a "));
  EXPECT_FALSE(menu.RunMenuAt(3));
  // A shortcut runs every command on its key in registration order, here "b" and then the second
  // "a", and returns how many ran.
  EXPECT_EQ(menu.RunShortcut(engine::KeyCode::T), 2);
  EXPECT_EQ(menu.RunShortcut(engine::KeyCode::Z), 0);
  // The first "a" has KeyCode::None, which means no shortcut, so asking for None must not run it.
  EXPECT_EQ(menu.RunShortcut(engine::KeyCode::None), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b", "a2"}));
}

TEST_F(DebugMenuTest, SwitchedOffStoresCommandsButRunsAndCollectsNothing) {
  int ran = 0;
  DebugMenu menu(false);
  menu.AddDebugMenu("a", engine::KeyCode::Space, [&] { ++ran; });
  menu.DebugForever([] { return std::string("line"); });
  EXPECT_EQ(Labels(menu), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(menu.RunMenu("a"));
  EXPECT_FALSE(menu.RunMenuAt(0));
  EXPECT_EQ(menu.RunShortcut(engine::KeyCode::Space), 0);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(menu.InfoLines().empty());
  EXPECT_EQ(menu.InfoText(), "");
}

TEST_F(DebugMenuTest, InformationLinesAreLiveAndJoinedByNewLines) {
  int minute = 1;
  DebugMenu menu(true);
  menu.DebugForever([&] { return "minute:" + std::to_string(minute); });
  menu.DebugForever([] { return std::string("second"); });
  // An empty provider is skipped altogether: the text below has no blank line and no trailing
  // newline.
  menu.DebugForever(nullptr);
  EXPECT_EQ(menu.InfoText(), "minute:1\nsecond");
  minute = 2;
  EXPECT_EQ(menu.InfoLines(), (std::vector<std::string>{"minute:2", "second"}));
}

TEST_F(DebugMenuTest, ActionThatRegistersCommandsRunsSafely) {
  DebugMenu menu(true);
  int added = 0;
  menu.AddDebugMenu("grow", engine::KeyCode::G, [&] {
    // Adding 32 commands from inside a running one makes the list grow while RunShortcut is going
    // through it, so the run must survive the storage moving.
    for (int i = 0; i < 32; ++i) menu.AddDebugMenu("more", engine::KeyCode::G, [&] { ++added; });
  });
  EXPECT_EQ(menu.RunShortcut(engine::KeyCode::G), 1);  // the new ones wait for the next press
  EXPECT_EQ(menu.Menus().size(), 33U);
  EXPECT_TRUE(menu.RunMenu("grow"));
  // RunMenu added a second batch, so the press finds "grow" and 64 others, 65 in all. "grow"
  // registers 32 more during this press, but they do not run, which keeps added at 64.
  EXPECT_EQ(menu.RunShortcut(engine::KeyCode::G), 65);
  EXPECT_EQ(added, 64);
}

}  // namespace
}  // namespace pinloop
