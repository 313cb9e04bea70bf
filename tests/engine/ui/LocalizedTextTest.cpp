/*
 * Checks that a LocalizedText component keeps the Text on its object in step with the current
 * language. Setting a term writes the text at once, and a later language change or added table
 * makes enabled labels write again during that same call, without waiting for a frame. Labels that
 * are switched off miss such changes and catch up when they are enabled. The fixture registers two
 * small tables, and the tests follow the writes through the text itself and through the onWritten
 * callback.
 */
#include "engine/ui/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PinloopTest.h"

namespace engine::ui {
namespace {

namespace L = Localization;

// Tab-separated, with the languages named in the first row and the key in the first column. The
// last row has an empty Deutsch cell, and its key differs from its English text, so a test can
// tell which of the two is shown.
constexpr const char* kTerms =
    "Key\tEnglish\tDeutsch\n"
    "Yes\tYes\tJa\n"
    "Level {0} of {1}\tLevel {0} of {1}\tStufe {0} von {1}\n"
    "English only\tOnly English\t\n";

class LocalizedTextTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Resources::RegisterText(L::kTermsPath, kTerms);
    Resources::RegisterText(L::kLanguagesPath, "Language\tCode\tEnabled\nEnglish\ten\tyes\nDeutsch\tde\tyes\n");
    // Makes English the starting language through its code "en". The tests expect English texts
    // before they choose a language.
    L::SetSystemLocales({"en_US.UTF-8"});
  }

  // A label showing `key`; `written` counts the writes.
  LocalizedText* MakeLabel(const std::string& key, std::vector<std::string> arguments = {}) {
    GameObject* object = CreateUIObject("label");
    // Points to the newest label only. Tests with several labels save it before making the next
    // one.
    text = object->AddComponent<Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    // Set before the term, so the first write is counted too.
    localized->onWritten = [this](Text&) { ++written; };
    localized->SetTerm(key, std::move(arguments));
    return localized;
  }

  Text* text = nullptr;
  int written = 0;
};

TEST_F(LocalizedTextTest, ShowsTheTermAndFollowsEveryLanguageChange) {
  MakeLabel("Yes");
  EXPECT_EQ(text->text, "Yes");
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(text->text, "Ja") << "written at the change, not a frame later";
  ASSERT_TRUE(L::SetCurrentLanguage("English"));
  EXPECT_EQ(text->text, "Yes");
}

// A label does not write again on each frame, so text changed by hand survives until the next real
// change.
TEST_F(LocalizedTextTest, FramesWithoutAChangeWriteNothing) {
  MakeLabel("Yes");
  Frames(3);
  const int afterEnable = written;
  text->text = "changed by hand";
  Frames(5);
  EXPECT_EQ(written, afterEnable);
  EXPECT_EQ(text->text, "changed by hand");
  ASSERT_TRUE(L::SetCurrentLanguage("English")) << "already current";
  EXPECT_EQ(written, afterEnable) << "choosing the current language again is no change";
}

// Two ways to switch a label off must behave alike: no writes while it is away, one write on
// return if the language has changed, and none if it has not.
TEST_F(LocalizedTextTest, ADisabledLabelCatchesUpWhenEnabledAgain) {
  struct Case {
    const char* what;
    void (*disable)(LocalizedText&, bool off);
  };
  const Case cases[] = {
      {"object inactive", [](LocalizedText& c, bool off) { c.gameObject()->SetActive(!off); }},
      {"component disabled", [](LocalizedText& c, bool off) { c.SetEnabled(!off); }},
  };
  for (const Case& c : cases) {
    // The previous case ended in Deutsch, and the new label has to start with "Yes".
    ASSERT_TRUE(L::SetCurrentLanguage("English"));
    LocalizedText* label = MakeLabel("Yes");
    int writes = 0;
    // Replaces the fixture's counter after the term was set, so the first write is left out and
    // the count starts at 0.
    label->onWritten = [&writes](Text&) { ++writes; };
    Frames(1);
    c.disable(*label, true);
    ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
    EXPECT_EQ(text->text, "Yes") << c.what << ": a label away does not listen";
    EXPECT_EQ(writes, 0) << c.what;
    c.disable(*label, false);
    EXPECT_EQ(text->text, "Ja") << c.what;
    c.disable(*label, true);
    c.disable(*label, false);
    EXPECT_EQ(writes, 1) << c.what << ": enabled again without a change, nothing is written";
    // The callback refers to a variable of this loop round, and the label lives on. The next
    // language change would otherwise write to a variable that no longer exists.
    label->onWritten = nullptr;
  }
}

// The label has not been enabled before its root is activated. The term must show anyway, and
// activation has to fetch the change to Deutsch that it missed and start the listening.
TEST_F(LocalizedTextTest, BuiltInactiveShowsTheTermAtOnceAndListensFromItsFirstEnable) {
  GameObject* root = CreateUIObject("root");
  root->SetActive(false);
  GameObject* object = CreateUIObject("label", root);
  text = object->AddComponent<Text>();
  object->AddComponent<LocalizedText>()->SetTerm("Yes");
  EXPECT_EQ(text->text, "Yes");
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  root->SetActive(true);
  EXPECT_EQ(text->text, "Ja");
  ASSERT_TRUE(L::SetCurrentLanguage("English"));
  EXPECT_EQ(text->text, "Yes");
}

TEST_F(LocalizedTextTest, MissingTermsShowWhatTranslateGives) {
  struct Case {
    const char* key;
    const char* language;
  };
  const Case cases[] = {
      {"No such term", "English"},
      {"No such term", "Deutsch"},
      {"English only", "Deutsch"},  // empty cell: no fallback to English
      {"English only", "English"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(L::SetCurrentLanguage(c.language));
    MakeLabel(c.key);
    EXPECT_EQ(text->text, L::Translate(c.key)) << c.key << " in " << c.language;
  }
  // The label from the last case is still the current one. It now switches from a translation to
  // an empty cell within its lifetime.
  EXPECT_EQ(text->text, "Only English");
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(text->text, "English only") << "the key itself";
}

// The key is looked up with its placeholders unfilled, and the arguments go into the result. The
// label keeps them, so a language change gives "Stufe 3 von 7" without a new SetTerm.
TEST_F(LocalizedTextTest, ArgumentsFillTheTranslation) {
  MakeLabel("Level {0} of {1}", {"3", "7"});
  EXPECT_EQ(text->text, "Level 3 of 7");
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(text->text, "Stufe 3 von 7");
}

TEST_F(LocalizedTextTest, AnAddedTableRewritesTheLabels) {
  MakeLabel("Later");
  EXPECT_EQ(text->text, "Later");
  Resources::RegisterText("Localization/More", "Key\tEnglish\tDeutsch\nLater\tAdded later\tSpäter\n");
  // Registering alone only provides the data. This call counts as a change, so the label replaces
  // the bare key with the English column although the language stays the same.
  ASSERT_TRUE(L::AddTable("Localization/More"));
  EXPECT_EQ(text->text, "Added later");
}

TEST_F(LocalizedTextTest, DestroyedAndCopiedLabelsKeepTheirOwnListeners) {
  LocalizedText* original = MakeLabel("Yes");
  Text* originalText = text;
  // The copy needs a registration of its own. If it relied on the original's, destroying the
  // original below would leave it without updates.
  GameObject* copy = Instantiate(*original->gameObject());
  Text* copyText = copy->GetComponent<Text>();
  ASSERT_NE(copy->GetComponent<LocalizedText>(), nullptr);
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(originalText->text, "Ja");
  EXPECT_EQ(copyText->text, "Ja");

  Destroy(original->gameObject());
  Frames(1);
  ASSERT_TRUE(L::SetCurrentLanguage("English")) << "a destroyed label is not written";
  EXPECT_EQ(copyText->text, "Yes");
}

// The first label's callback switches the second off while the labels are still being notified.
// The second is due in the same round but must be passed over, and it catches up once it is active
// again.
TEST_F(LocalizedTextTest, ALabelSwitchedOffByAnotherLabelsWriteIsSkipped) {
  LocalizedText* first = MakeLabel("Yes");
  Text* firstText = text;
  LocalizedText* second = MakeLabel("Yes");
  Text* secondText = text;
  first->onWritten = [second](Text&) { second->gameObject()->SetActive(false); };
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(firstText->text, "Ja");
  EXPECT_EQ(secondText->text, "Yes");
  // Removed so that a later write of the first label does not switch the second off again.
  first->onWritten = nullptr;
  second->gameObject()->SetActive(true);
  EXPECT_EQ(secondText->text, "Ja");
}

}  // namespace
}  // namespace engine::ui
