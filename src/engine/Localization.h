#pragma once
// The localization component: term tables with one translation per language,
// the list of languages offered to the player, and the current language.
//
// Term tables are tab-separated text assets. The header row is "Key" followed
// by one column per language, named as the player sees it ("English",
// "简体中文"); each further row is a key and its translations. Blank lines and
// lines starting with '#' are skipped; in a translation "\n", "\t" and "\\"
// stand for a line break, a tab and a backslash. Keys are exact strings.
//
// The languages asset says which of the table's languages are offered and
// which system locale each one answers to:
//   Language <TAB> Code <TAB> Enabled
//   English  <TAB> en   <TAB> yes
// A language of the table that the asset does not list as enabled is not
// offered; without the asset every language of the table is.
//
// Everything loads on first use. The current language is kept in the
// preference store; the first launch takes the system language when it is an
// offered one, else English, else the first offered language.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Localization {

inline constexpr const char* kTermsPath = "Localization/Terms";
inline constexpr const char* kLanguagesPath = "Localization/Languages";
inline constexpr const char* kCurrentLanguageKey = "Localization_CurrentLanguage";
inline constexpr const char* kDefaultLanguage = "English";

// The current language's name; "English" when no table could be loaded.
const std::string& CurrentLanguage();
// Makes an offered language current and stores the choice. Any other name is
// refused with a warning and the current language stays.
bool SetCurrentLanguage(const std::string& language);

// The offered languages, in the term table's column order.
std::vector<std::string> Languages();
bool IsLanguageAvailable(std::string_view language);

// The translation of `key` in the current language. A key no table holds, or
// one whose translation in that language is empty, yields the key itself, so
// a gap shows up on screen as the key rather than as a blank.
std::string Translate(std::string_view key);
// The translation of `key` in `language`, or nothing when the key is missing
// or its cell in that language is empty (no fallback to another language).
std::optional<std::string> Find(std::string_view key, std::string_view language);
bool HasTerm(std::string_view key);

// Adds the terms of another table. A key already known keeps its first
// translations; a language new to the component is offered only under the
// rules above. False when the asset is missing or has no header.
bool AddTable(const std::string& path);

// Raised when translations may read differently: another language became
// current or a table was added. Labels that show a term listen while they are
// enabled; one that was away compares Version() with what it last showed.
using ListenerId = std::uint64_t;
ListenerId AddChangeListener(std::function<void()> listener);
// Unknown or already removed ids are ignored, also from inside a listener.
void RemoveChangeListener(ListenerId id);
// Grows by one on every change notification.
std::uint64_t Version();

// The language a system locale name ("de_DE.UTF-8", "zh-CN", "fr") answers
// to among the offered ones: same code first, else same primary language.
std::optional<std::string> LanguageForLocale(std::string_view locale);
// The system locale names, most preferred first: by default the entries of
// LANGUAGE, then the first set of LC_ALL, LC_MESSAGES and LANG. Hosts and
// tests may replace them; only the first launch's default looks at them.
void SetSystemLocales(std::vector<std::string> locales);

}  // namespace engine::Localization
