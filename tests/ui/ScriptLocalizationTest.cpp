/*
 * Checks the translation accessors against the shipped language tables. The tests walk kTerms,
 * which ties an accessor's name, key and function together, and compare names with keys and
 * translated texts with Find and with the placeholders in the key. Others use fixed texts to show
 * that a switch affects later lookups and that the choice outlives a relaunch. The current
 * language is shared state that the accessors read, so a test has to switch before it asks for a
 * text.
 */
#include "ui/ScriptLocalization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/Localization.h"
#include "ui/ScriptTerms.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

namespace L = engine::Localization;

struct Term {
  const char* name;
  const char* key;
  std::string (*translate)();
};

// Builds name, key and function from one identifier, so the three cannot drift apart; #name turns
// the identifier into the text that the naming test compares.
#define TERM(name) Term{#name, ScriptTerms::name, &ScriptLocalization::name}
const Term kTerms[] = {
    TERM(Add), TERM(Add__0__Level_Ball_), TERM(App_Name), TERM(Auto_Collect),
    TERM(Auto_Collect_For__0__Secs_), TERM(BALL), TERM(Ball), TERM(Boost), TERM(Cash), TERM(Claim),
    TERM(Collect_Coins), TERM(Do_you_like_this_game_), TERM(ENTER_NEXT_WORLD_), TERM(FREE), TERM(Free_Cash),
    TERM(INCOME), TERM(Income), TERM(Language), TERM(Legend), TERM(MERGE), TERM(Msg_AdIsComing),
    TERM(Msg_AdNotLoadedd), TERM(Msg_CheckFailed), TERM(Msg_ClickToSpeedUp), TERM(Msg_NoEnoughtDiamond),
    TERM(Msg_NoEnoughtGold), TERM(No), TERM(Normal), TERM(O_K), TERM(OfflineTitle), TERM(PROFIT),
    TERM(PROFIT_X2_For__0__SEC_), TERM(PickAgain), TERM(Rare), TERM(SIZE), TERM(SPEED_UP_FOR__0__SEC_),
    TERM(SUPPORT_US), TERM(Settings), TERM(Speed), TERM(UNLOCK_), TERM(Yes),
};
#undef TERM

// Keys that only name a message; a player must never read them as they are.
const char* const kMessageKeys[] = {
    ScriptTerms::App_Name, ScriptTerms::Msg_AdIsComing, ScriptTerms::Msg_AdNotLoadedd,
    ScriptTerms::Msg_CheckFailed, ScriptTerms::Msg_ClickToSpeedUp, ScriptTerms::Msg_NoEnoughtDiamond,
    ScriptTerms::Msg_NoEnoughtGold, ScriptTerms::OfflineTitle, ScriptTerms::PickAgain,
};

// Sorted, because a translation may put its placeholders in another order: "{1} of {0}" gives {0},
// {1}. Repeats are kept, so a dropped second {0} shows up, and an opening brace without a closing
// one ends the search.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    out.push_back(text.substr(open, close - open + 1));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The shipped tables, read from the asset folder the tests run with.
class ScriptLocalizationTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // An empty list keeps the machine's own locale out of the result; the tests then start in
    // English.
    L::SetSystemLocales({});
  }
};

TEST_F(ScriptLocalizationTest, NamesAreTheKeysWithNonIdentifierCharactersReplaced) {
  for (const Term& term : kTerms) {
    std::string name = term.key;
    // The unsigned char matters, since isalnum is undefined for negative values other than EOF. A
    // key "ab {0}!" would become ab__0__.
    std::replace_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c) && c != '_'; }, '_');
    EXPECT_EQ(name, term.name) << term.key;
  }
}

TEST_F(ScriptLocalizationTest, ShippedTablesLoadCleanly) {
  const std::vector<std::string> languages = L::Languages();
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Warning), 0);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(L::CurrentLanguage(), "English");
  ASSERT_GE(languages.size(), 4u);
  EXPECT_NE(std::find(languages.begin(), languages.end(), "English"), languages.end());
  EXPECT_NE(std::find(languages.begin(), languages.end(), "简体中文"), languages.end());
}

TEST_F(ScriptLocalizationTest, EveryTermIsTranslatedInEveryOfferedLanguageWithItsPlaceholders) {
  for (const std::string& language : L::Languages()) {
    // The accessors read the current language while Find is given one, so the switch has to come
    // first for the two to agree.
    ASSERT_TRUE(L::SetCurrentLanguage(language));
    for (const Term& term : kTerms) {
      const auto text = L::Find(term.key, language);
      ASSERT_TRUE(text.has_value()) << term.key << " in " << language;
      EXPECT_EQ(Placeholders(*text), Placeholders(term.key)) << term.key << " in " << language << ": " << *text;
      EXPECT_EQ(term.translate(), *text) << term.name;
    }
    for (const char* key : kMessageKeys) {
      // The loop above accepts a text equal to its key, which is right for plain labels but not
      // for these.
      EXPECT_NE(L::Translate(key), key) << key << " in " << language;
    }
  }
}

TEST_F(ScriptLocalizationTest, TextsWrittenAfterASwitchUseTheNewLanguage) {
  EXPECT_EQ(ScriptLocalization::Msg_NoEnoughtGold(), "Not enough coins!");
  EXPECT_EQ(ScriptLocalization::O_K(), "OK");
  const std::string before = engine::Format(ScriptLocalization::Add__0__Level_Ball_(), 7);
  ASSERT_TRUE(L::SetCurrentLanguage("简体中文"));
  EXPECT_EQ(ScriptLocalization::Msg_NoEnoughtGold(), "金币不足！");
  EXPECT_EQ(engine::Format(ScriptLocalization::SPEED_UP_FOR__0__SEC_(), 30), "加速30秒！");
  EXPECT_EQ(before, "Add a Level 7 Ball!") << "text written earlier keeps its language";
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(engine::Format(ScriptLocalization::Add__0__Level_Ball_(), 7), "Füge einen Ball der Stufe 7 hinzu!");
}

TEST_F(ScriptLocalizationTest, ChoiceSurvivesARelaunchAndUnknownLanguagesAreRefused) {
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  // Languages go by the names in the tables, such as 简体中文, so this one is refused and the earlier
  // choice stays.
  EXPECT_FALSE(L::SetCurrentLanguage("Chinese"));
  Relaunch();
  // The system now asks for Chinese, so getting Deutsch shows that the saved choice wins over the
  // locale.
  L::SetSystemLocales({"zh_CN.UTF-8"});
  EXPECT_EQ(L::CurrentLanguage(), "Deutsch");
  EXPECT_EQ(ScriptLocalization::Settings(), "Einstellungen");
}

}  // namespace
}  // namespace pinloop
