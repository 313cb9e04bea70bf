/*
 * Checks in the booted game that labels fixed in the window templates follow the language chosen
 * through DataMgr. LabelNamed finds such labels by object name, and the test keeps the pointers
 * while it switches from English to German and back. It covers a window open during the change,
 * the main screen behind it, and a window that was closed when the language changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"
#include "ui/MainWindow.h"
#include "ui/SettingsArtWin.h"
#include "ui/SettingsWindow.h"
#include "ui/WindowMgr.h"

namespace pinloop {
namespace {

// The first Text named `name` below `root` (depth first, inactive ones too).
engine::ui::Text* LabelNamed(const engine::Transform& root, std::string_view name) {
  // A child is tested before its own descendants and these before the next sibling. A child with
  // the right name but no Text does not end the search, which goes on below it; null means that
  // nothing matched.
  for (int i = 0; i < root.childCount(); ++i) {
    const engine::Transform* child = root.GetChild(i);
    if (child->gameObject()->name() == name) {
      if (auto* text = child->gameObject()->GetComponent<engine::ui::Text>()) return text;
    }
    if (engine::ui::Text* found = LabelNamed(*child, name)) return found;
  }
  return nullptr;
}

class LocalizedLabelsBootTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    ASSERT_NE(BootGameUntilReady(), nullptr);
    Frames(10);
    // The expected texts below are English at first, so a different starting language should fail
    // here and not in the middle of the test.
    ASSERT_EQ(engine::Localization::CurrentLanguage(), "English");
    ASSERT_TRUE(engine::Localization::IsLanguageAvailable("Deutsch"));
  }
};

TEST_F(LocalizedLabelsBootTest, StaticLabelsFollowTheLanguageChosenInTheGame) {
  const engine::Transform* hudSize = MainWindow::Instance()->transform().Find("Bottom/mFreeLayout/btnMain");
  ASSERT_NE(hudSize, nullptr);
  engine::ui::Text* sizeTitle = LabelNamed(*hudSize, "txtTitle");
  ASSERT_NE(sizeTitle, nullptr);
  EXPECT_EQ(sizeTitle->text, "SIZE");
  // Kept from the first English text, to be compared after the trip through the longer German one.
  const int sizeFont = sizeTitle->fontSize;

  SettingsWindow::OpenWindow();
  Frames(30);
  SettingsWindow* settings = SettingsWindow::Instance();
  ASSERT_TRUE(settings->hasOpen);
  engine::ui::Text* title = LabelNamed(settings->transform(), "txtTitle");
  engine::ui::Text* language = LabelNamed(settings->transform(), "txtLanguage");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(title->text, "Settings");
  EXPECT_EQ(language->text, "Language");

  DataMgr::Instance()->mLaungue("Deutsch");
  // No frame runs after the change, so open labels must be rewritten within the call itself.
  EXPECT_EQ(title->text, "Einstellungen");
  EXPECT_EQ(language->text, "Sprache");
  EXPECT_EQ(sizeTitle->text, "GRÖSSE") << "the HUD, open all along";
  EXPECT_EQ(settings->mSettingsArtWin->mTxtLanguage->text, "Deutsch") << "the text code writes stays its own";

  // A window closed through the change shows the new language when it opens again.
  WindowMgr::Instance().CloseWindow<SettingsWindow>();
  Frames(30);
  ASSERT_FALSE(settings->hasOpen);
  // The settings window is closed at this moment, so its labels have to catch up when it opens.
  DataMgr::Instance()->mLaungue("English");
  SettingsWindow::OpenWindow();
  Frames(30);
  EXPECT_EQ(title->text, "Settings");
  EXPECT_EQ(language->text, "Language");
  EXPECT_EQ(sizeTitle->text, "SIZE");
  // Fitting from the size left by the German text could keep the label smaller after the return to
  // English.
  EXPECT_EQ(sizeTitle->fontSize, sizeFont) << "each translation is fitted from the template's size";
}

}  // namespace
}  // namespace pinloop
