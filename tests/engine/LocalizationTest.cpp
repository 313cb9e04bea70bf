/*
 * Checks how Localization chooses, stores and switches the current language and how it looks up
 * terms, using small tab-separated tables registered in Resources instead of asset files. The
 * fixture registers both tables before each test, and the first query then works from them, from
 * the language name kept in Store() and from the system locales. A test that needs a new start
 * calls Relaunch, which keeps the stored values, and then registers its tables again. It also
 * empties the store when no earlier choice may count. Tables, locales and stored values must be in
 * place before the first query.
 */
#include "engine/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

namespace L = Localization;

// Français is in the table but switched off; Klingon is enabled but has no column.
constexpr const char* kTerms =
    "\xEF\xBB\xBF"
    "Key\tEnglish\tDeutsch\tFrançais\t简体中文\r\n"
    "# a comment line\n"
    "Hello\tHello there\tHallo\tBonjour\t你好\n"
    "\n"
    "O K\tOK\tOK\tD'accord\t确定\n"
    "Untranslated\tOnly English\t\t\t\n"
    "Short\tShort row\n"
    "Two lines\tFirst\\nSecond \\\\ \\t end\tA\tB\tC\n"
    "Level {0}!\tLevel {0}!\tStufe {0}!\tNiveau {0} !\t{0}级！\n";
// The rows stand in another order than the columns of kTerms, so a test can tell which of the two
// decides the order of the offered languages. Both "yes" and "TRUE" have to count as enabled.
constexpr const char* kLanguages =
    "Language\tCode\tEnabled\n"
    "简体中文\tzh-CN\tyes\n"
    "English\ten\tyes\n"
    "Deutsch\tde-DE\tTRUE\n"
    "Français\tfr\tno\n"
    "Klingon\ttlh\tyes\n";

class LocalizationTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Install(kTerms, kLanguages);
  }
  // Tables are registered, so the files under the asset folder are never read.
  static void Install(const char* terms, const char* languages, std::vector<std::string> locales = {}) {
    // With null for languages nothing is registered, but nothing is removed either, so a test that
    // wants the asset to be absent calls Relaunch first.
    Resources::RegisterText(L::kTermsPath, terms);
    if (languages != nullptr) {
      Resources::RegisterText(L::kLanguagesPath, languages);
    } else {
      // The root must not exist, or the lookup could find a real languages file on disk.
      Resources::SetAssetRoot("/nonexistent-pinloop-assets");
    }
    // Set even when the list is empty, so that results don't hang on the machine's own locale. The
    // environment test leaves out this call because it needs the variables to be read.
    L::SetSystemLocales(std::move(locales));
  }
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageAndFollowsASwitch) {
  EXPECT_EQ(L::CurrentLanguage(), "English");
  EXPECT_EQ(L::Translate("Hello"), "Hello there");
  EXPECT_EQ(L::Translate("O K"), "OK");
  ASSERT_TRUE(L::SetCurrentLanguage("简体中文"));
  EXPECT_EQ(L::CurrentLanguage(), "简体中文");
  EXPECT_EQ(L::Translate("Hello"), "你好");
  EXPECT_EQ(L::Translate("O K"), "确定");
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(L::Translate("Level {0}!"), "Stufe {0}!");
  // The store holds the language's name as in the table header, not its code.
  EXPECT_EQ(Store().GetString(L::kCurrentLanguageKey), "Deutsch");
}

TEST_F(LocalizationTest, GapsYieldTheKeyNotAnotherLanguage) {
  struct Case {
    const char* key;
    const char* language;
    std::optional<std::string> found;
    std::string translated;
  };
  // The "Two lines" cell holds backslash sequences as plain characters, and loading turns them
  // into a line break, one backslash and a tab.
  const Case cases[] = {
      {"Missing term", "English", std::nullopt, "Missing term"},
      {"Untranslated", "English", "Only English", "Only English"},
      {"Untranslated", "Deutsch", std::nullopt, "Untranslated"},  // empty cell
      {"Short", "简体中文", std::nullopt, "Short"},                // row ends early
      {"hello", "English", std::nullopt, "hello"},                // keys are exact
      {"O  K", "English", std::nullopt, "O  K"},
      {"Two lines", "English", "First\nSecond \\ \t end", "First\nSecond \\ \t end"},
  };
  for (const Case& c : cases) {
    // Translate uses the current language while Find is given one, so both must be set to the same
    // language for the two results to be comparable.
    ASSERT_TRUE(L::SetCurrentLanguage(c.language));
    EXPECT_EQ(L::Find(c.key, c.language), c.found) << c.key << " in " << c.language;
    EXPECT_EQ(L::Translate(c.key), c.translated) << c.key << " in " << c.language;
  }
  EXPECT_TRUE(L::HasTerm("Untranslated"));
  EXPECT_FALSE(L::HasTerm("Missing term"));
  // Had the comment row been read as a term, its first cell would now be a key.
  EXPECT_FALSE(L::HasTerm("# a comment line"));
}

TEST_F(LocalizationTest, OffersEnabledLanguagesInTableOrder) {
  // The order is that of the kTerms columns: 简体中文 is the first row of kLanguages but comes last
  // here.
  EXPECT_EQ(L::Languages(), (std::vector<std::string>{"English", "Deutsch", "简体中文"}));
  EXPECT_FALSE(L::IsLanguageAvailable("Français"));
  EXPECT_FALSE(L::IsLanguageAvailable("Klingon"));

  // Without the languages asset every column is offered.
  Relaunch();
  Install(kTerms, nullptr);
  EXPECT_EQ(L::Languages(), (std::vector<std::string>{"English", "Deutsch", "Français", "简体中文"}));
}

TEST_F(LocalizationTest, RefusesLanguagesThatAreNotOffered) {
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  // In turn: a language without a column, one switched off, a wrong case, an empty name, and the
  // header of the key column, which must not pass for a language.
  for (const char* language : {"Klingon", "Français", "deutsch", "", "Key"}) {
    // Cleared in each round, so a warning left by the previous name can't satisfy the check below.
    Logs().Clear();
    EXPECT_FALSE(L::SetCurrentLanguage(language)) << language;
    EXPECT_EQ(L::CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Store().GetString(L::kCurrentLanguageKey), "Deutsch");
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "is not offered; keeping Deutsch")) << language;
  }
  EXPECT_EQ(L::Translate("Hello"), "Hallo");
}

TEST_F(LocalizationTest, CurrentLanguageSurvivesARelaunch) {
  ASSERT_TRUE(L::SetCurrentLanguage("简体中文"));
  Relaunch();
  // The German locale contradicts the stored choice on purpose: if the locale won, the result
  // would be Deutsch.
  Install(kTerms, kLanguages, {"de_DE.UTF-8"});  // the system language no longer matters
  EXPECT_EQ(L::CurrentLanguage(), "简体中文");
  EXPECT_EQ(L::Translate("Hello"), "你好");
}

TEST_F(LocalizationTest, FirstLaunchTakesTheSystemLanguageWhenOffered) {
  struct Case {
    std::vector<std::string> locales;
    const char* expected;
  };
  // A locale matches by language and region, whatever its case or separator, or else by primary
  // language: de_AT finds de-DE. In the last case ja_JP has no entry and fr is switched off, so
  // the third locale, de, decides.
  const Case cases[] = {
      {{}, "English"},
      {{"de_DE.UTF-8"}, "Deutsch"},
      {{"de_AT@euro"}, "Deutsch"},  // same primary language
      {{"zh_CN.UTF-8"}, "简体中文"},
      {{"ZH-cn"}, "简体中文"},
      {{"fr_FR.UTF-8"}, "English"},  // switched off
      {{"tlh"}, "English"},          // enabled, but the table has no column for it
      {{"C"}, "English"},
      {{"POSIX"}, "English"},
      {{"ja_JP", "fr", "de"}, "Deutsch"},
  };
  for (const Case& c : cases) {
    Relaunch();
    // The previous case stored its result, which would win over the locales of this one.
    Store().DeleteAll();
    Install(kTerms, kLanguages, c.locales);
    // Calling front() on an empty vector is undefined, hence the separate label.
    const std::string label = c.locales.empty() ? "(none)" : c.locales.front();
    EXPECT_EQ(L::CurrentLanguage(), c.expected) << label;
    // Stored at once, so the settings keep showing it whatever the system says later.
    EXPECT_EQ(Store().GetString(L::kCurrentLanguageKey), c.expected) << label;
  }
}

TEST_F(LocalizationTest, FirstLaunchWithoutEnglishTakesTheFirstOfferedLanguage) {
  // There is no English column to default to, so the first column, Deutsch, is taken.
  Install("Key\tDeutsch\t简体中文\nHello\tHallo\t你好\n", nullptr);
  EXPECT_EQ(L::CurrentLanguage(), "Deutsch");
}

TEST_F(LocalizationTest, AStoredLanguageNoLongerOfferedFallsBackToTheDefault) {
  // Written before any query, so it is met as a choice left by an earlier launch. The fallback
  // then overwrites it in the store.
  Store().SetString(L::kCurrentLanguageKey, "Français");
  EXPECT_EQ(L::CurrentLanguage(), "English");
  EXPECT_EQ(Store().GetString(L::kCurrentLanguageKey), "English");
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "stored language Français is no longer offered"));
}

TEST_F(LocalizationTest, UnreadableTablesLeaveKeysAndTheStoredChoiceAlone) {
  struct Case {
    const char* terms;
    const char* error;
  };
  const Case cases[] = {
      {nullptr, "term table Localization/Terms not found"},
      {"English\tDeutsch\nHello\tHallo\n", "does not start with a Key header"},
      {"", "does not start with a Key header"},
  };
  for (const Case& c : cases) {
    Relaunch();
    Store().SetString(L::kCurrentLanguageKey, "Deutsch");
    // In the null case nothing is registered, and the missing root makes sure that no terms file
    // is found on disk either.
    Resources::SetAssetRoot("/nonexistent-pinloop-assets");
    if (c.terms != nullptr) Resources::RegisterText(L::kTermsPath, c.terms);
    Logs().Clear();
    // English is only reported here, not stored. The check at the end of the loop relies on that,
    // unlike the case of a readable table that no longer offers the stored language.
    EXPECT_EQ(L::CurrentLanguage(), "English");
    EXPECT_EQ(L::Translate("Hello"), "Hello");
    EXPECT_TRUE(L::Languages().empty());
    EXPECT_FALSE(L::SetCurrentLanguage("Deutsch"));
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, c.error));
    EXPECT_EQ(Store().GetString(L::kCurrentLanguageKey), "Deutsch") << "a broken install keeps the choice";
  }
}

TEST_F(LocalizationTest, FurtherTablesAddTermsButNeverReplaceThem) {
  // The columns are in another order than in kTerms, so cells must be matched by header name.
  // Hello clashes with the first table and Close with an earlier row of this one; in both cases
  // the first definition stays.
  Resources::RegisterText("Localization/Windows",
                          "Key\tDeutsch\tEnglish\tEspañol\n"
                          "Hello\tGuten Tag\tHi\tHola\n"
                          "Close\tSchließen\tClose\tCerrar\n"
                          "Close\tZu\tShut\tCierra\n");
  ASSERT_TRUE(L::AddTable("Localization/Windows"));
  EXPECT_FALSE(L::AddTable("Localization/Missing"));
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(L::Translate("Hello"), "Hallo");
  EXPECT_EQ(L::Translate("Close"), "Schließen");
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "term Hello is defined again in Localization/Windows"));
  EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "term Close is defined again"));
  // Español is not in the languages asset, so it is not offered.
  EXPECT_EQ(L::Find("Close", "Español"), "Cerrar");
  EXPECT_FALSE(L::IsLanguageAvailable("Español"));
}

TEST_F(LocalizationTest, ResetForgetsEverything) {
  ASSERT_TRUE(L::SetCurrentLanguage("Deutsch"));
  Relaunch();
  // Relaunch keeps the stored Deutsch, so it has to be deleted for the default to apply again.
  Prefs::Current().DeleteAll();
  Install("Key\tEnglish\tDeutsch\nHello\tHi\tServus\n", nullptr);
  EXPECT_EQ(L::CurrentLanguage(), "English");
  EXPECT_EQ(L::Find("Hello", "Deutsch"), "Servus");
  // "O K" exists only in the earlier table, so finding it would mean that old terms were kept.
  EXPECT_FALSE(L::HasTerm("O K"));
}

// Sets environment variables for one scope and puts the old values back.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. A variable that was not set is saved as nullopt, which differs from one set to an
    // empty text.
    mSaved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvGuard() {
    // Undone in reverse, so that for a name set twice the oldest value is written last and
    // remains.
    for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

TEST_F(LocalizationTest, SystemLanguageComesFromTheEnvironment) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  // An empty variable counts like one that is not set. In "fr:zh_CN::de" fr is switched off, so
  // zh_CN is taken before the rest is reached. In the last case LC_ALL names a language that is
  // not offered, and the result is English, not the Deutsch of LANG.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "English"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "Deutsch"},
      {"", "", "", "zh_CN.UTF-8", "简体中文"},
      {nullptr, "de_DE", nullptr, "zh_CN", "Deutsch"},           // LC_ALL decides
      {nullptr, nullptr, "zh_CN", "de_DE", "简体中文"},          // then LC_MESSAGES
      {"fr:zh_CN::de", nullptr, nullptr, "de_DE", "简体中文"},   // LANGUAGE first, in its order
      {nullptr, "fr_FR.UTF-8", nullptr, "de_DE", "English"},     // only the first set one counts
  };
  for (const Case& c : cases) {
    // Lives for one round, so the old values are back before the next case starts.
    EnvGuard env;
    // All four are set or cleared in each case, so that none of the machine's own values takes
    // part.
    env.Set("LANGUAGE", c.language);
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    Relaunch();
    Store().DeleteAll();
    // Registered directly, since Install would also set the system locales and so bypass the
    // variables.
    Resources::RegisterText(L::kTermsPath, kTerms);
    Resources::RegisterText(L::kLanguagesPath, kLanguages);
    EXPECT_EQ(L::CurrentLanguage(), c.expected) << (c.lang ? c.lang : "(no LANG)");
  }
}

}  // namespace
}  // namespace engine
