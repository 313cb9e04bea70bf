/*
 * Serves texts in the current language from tab-separated tables. The first call that needs data
 * goes through Loaded(), which reads the language list and the main term table and then picks a
 * language: the stored one if still offered, else one matching the system locales, else a
 * fallback. Tables are merged into one store where a language is a column number shared by all
 * terms. Switching language or adding a table ends in NotifyChange, which raises the version and
 * calls the listeners. Adding or removing listeners, Version and SetSystemLocales do not load
 * anything.
 */
#include "engine/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"

namespace engine::Localization {
namespace {

struct LanguageInfo {
  std::string code;
  bool enabled = true;
};

// A language's index in columns is also its cell index in each terms entry, so columns are
// appended, not reordered or removed. A cell vector may be shorter than columns; the missing tail
// means no translation.
struct State {
  bool loaded = false;
  // Set once a usable language list was read; while it is false, all table columns are offered.
  bool haveLanguagesAsset = false;
  std::vector<std::string> columns;  // every language of the tables, in column order
  std::map<std::string, LanguageInfo, std::less<>> info;
  std::map<std::string, std::vector<std::string>, std::less<>> terms;  // key -> cell per column
  std::string current = kDefaultLanguage;
  // Unset means the environment is asked; a set but empty list means no locale is preferred.
  std::optional<std::vector<std::string>> systemLocales;
  std::uint64_t version = 0;
  std::map<ListenerId, std::function<void()>> listeners;
};

State& S() {
  static State state;
  static const bool registered = RegisterReset(ResetPhase::Statics, [] { state = State{}; });
  (void)registered;
  return state;
}

using Row = std::vector<std::string>;

// Splits on line feeds and then on tabs, leaving the cells untrimmed. A row has at least one cell,
// so callers may read row[0] unchecked, and empty cells are kept to hold their column: a, tab,
// tab, b gives three cells.
std::vector<Row> ParseRows(std::string_view text) {
  // Left in place, the byte order mark would become part of the first header cell and the Key
  // check would fail.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Row> rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (TrimSpaces(line).empty() || line.starts_with('#')) continue;
    Row row;
    for (;;) {
      const std::size_t tab = line.find('\t');
      row.emplace_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Lets a cell hold line breaks and tabs, which would split the table if written raw. A pair is
// consumed whole, so two backslashes and an n give one backslash and an n; an unknown escape or a
// final backslash stays as written.
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size()) {
      const char next = cell[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += cell[i];
  }
  return out;
}

std::optional<std::size_t> ColumnOf(const State& s, std::string_view language) {
  const auto it = std::find(s.columns.begin(), s.columns.end(), language);
  if (it == s.columns.end()) return std::nullopt;
  return static_cast<std::size_t>(it - s.columns.begin());
}

bool Available(const State& s, std::string_view language) {
  if (!ColumnOf(s, language)) return false;
  if (!s.haveLanguagesAsset) return true;
  const auto it = s.info.find(language);
  return it != s.info.end() && it->second.enabled;
}

std::vector<std::string> AvailableList(const State& s) {
  std::vector<std::string> out;
  for (const std::string& language : s.columns) {
    if (Available(s, language)) out.push_back(language);
  }
  return out;
}

std::optional<bool> ParseFlag(std::string_view text) {
  text = TrimSpaces(text);
  for (const char* yes : {"yes", "true", "1"}) {
    if (EqualsIgnoreCase(text, yes)) return true;
  }
  for (const char* no : {"no", "false", "0"}) {
    if (EqualsIgnoreCase(text, no)) return false;
  }
  return std::nullopt;
}

void LoadLanguages(State& s) {
  const auto asset = Resources::LoadText(kLanguagesPath);
  if (!asset) return;
  const std::vector<Row> rows = ParseRows(asset->text);
  std::optional<std::size_t> nameCol, codeCol, enabledCol;
  if (!rows.empty()) {
    for (std::size_t i = 0; i < rows[0].size(); ++i) {
      const std::string_view head = TrimSpaces(rows[0][i]);
      if (EqualsIgnoreCase(head, "Language")) nameCol = i;
      if (EqualsIgnoreCase(head, "Code")) codeCol = i;
      if (EqualsIgnoreCase(head, "Enabled")) enabledCol = i;
    }
  }
  // A list without names is treated like an absent one: the return comes before haveLanguagesAsset
  // is set.
  if (!nameCol) {
    Log::Error(Format("Localization: {0} has no Language column; every language is offered", kLanguagesPath));
    return;
  }
  s.haveLanguagesAsset = true;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const Row& row = rows[r];
    const auto cell = [&row](std::optional<std::size_t> col) -> std::string_view {
      return col && *col < row.size() ? TrimSpaces(row[*col]) : std::string_view{};
    };
    const std::string name(cell(nameCol));
    if (name.empty()) continue;
    LanguageInfo info{std::string(cell(codeCol)), true};
    // Without an Enabled column a listed language is on; with one, a value that cannot be read
    // turns it off.
    if (enabledCol) {
      const auto flag = ParseFlag(cell(enabledCol));
      if (!flag) {
        Log::Warning(Format("Localization: language {0} has Enabled \"{1}\"; not offered", name, cell(enabledCol)));
      }
      info.enabled = flag.value_or(false);
    }
    s.info.insert_or_assign(name, std::move(info));
  }
}

bool AddTableTo(State& s, const std::string& path) {
  const auto asset = Resources::LoadText(path);
  if (!asset) {
    Log::Error(Format("Localization: term table {0} not found", path));
    return false;
  }
  const std::vector<Row> rows = ParseRows(asset->text);
  if (rows.empty() || rows[0][0] != "Key") {
    Log::Error(Format("Localization: term table {0} does not start with a Key header", path));
    return false;
  }
  // Column of the table -> column of the component; none for a skipped one.
  std::vector<std::optional<std::size_t>> map(rows[0].size());
  std::vector<std::string_view> seen;
  // With columns English, German already known and the header Key, French, English, the map
  // becomes none, 2, 0 and French is appended as column 2.
  for (std::size_t i = 1; i < rows[0].size(); ++i) {
    const std::string& language = rows[0][i];
    if (TrimSpaces(language).empty()) continue;
    if (std::find(seen.begin(), seen.end(), language) != seen.end()) {
      Log::Warning(Format("Localization: {0} lists {1} twice; the second column is ignored", path, language));
      continue;
    }
    seen.push_back(language);
    if (const auto col = ColumnOf(s, language)) {
      map[i] = *col;
    } else {
      map[i] = s.columns.size();
      s.columns.push_back(language);
    }
  }
  bool warnedWide = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const Row& row = rows[r];
    const std::string& key = row[0];
    if (key.empty()) continue;
    if (row.size() > map.size() && !warnedWide) {
      Log::Warning(Format("Localization: {0} has cells beyond its header (first at {1}); they are ignored", path, key));
      warnedWide = true;
    }
    // The whole row is dropped when the key exists, so a later table adds terms but cannot fill in
    // languages for an existing one.
    auto [it, inserted] = s.terms.try_emplace(key);
    if (!inserted) {
      Log::Warning(Format("Localization: term {0} is defined again in {1}; the first definition is kept", key, path));
      continue;
    }
    for (std::size_t i = 1; i < row.size() && i < map.size(); ++i) {
      if (!map[i]) continue;
      // Grown just as far as the cell needs; the gap holds empty strings, which Find reports as no
      // translation.
      if (it->second.size() <= *map[i]) it->second.resize(*map[i] + 1);
      it->second[*map[i]] = Unescape(row[i]);
    }
  }
  return true;
}

// LANGUAGE is a priority list and goes first, followed by the first non-empty one of the other
// three. LANGUAGE=de:fr with just LANG=en_US.UTF-8 beside it gives de, fr, en_US.UTF-8.
std::vector<std::string> EnvironmentLocales() {
  std::vector<std::string> out;
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (colon != 0) out.emplace_back(rest.substr(0, colon));
      rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      out.emplace_back(value);
      break;
    }
  }
  return out;
}

std::string_view PrimaryOf(std::string_view code) { return code.substr(0, code.find('-')); }

// Cuts off encoding and modifier and compares without case: pt_BR.UTF-8 becomes pt-BR. The full
// codes of all offered languages are tried before any primary part, so with pt-PT ahead of pt-BR
// the locale pt_BR still gets pt-BR, while pt_AO gets pt-PT. A language without a code is never
// matched.
std::optional<std::string> LanguageFor(const State& s, std::string_view locale) {
  std::string code(locale.substr(0, locale.find_first_of(".@")));
  std::replace(code.begin(), code.end(), '_', '-');
  if (code.empty() || code == "C" || code == "POSIX") return std::nullopt;
  const std::vector<std::string> offered = AvailableList(s);
  const auto codeOf = [&s](const std::string& language) -> std::string_view {
    const auto it = s.info.find(language);
    return it == s.info.end() ? std::string_view{} : std::string_view(it->second.code);
  };
  for (const std::string& language : offered) {
    if (!codeOf(language).empty() && EqualsIgnoreCase(codeOf(language), code)) return language;
  }
  for (const std::string& language : offered) {
    if (!codeOf(language).empty() && EqualsIgnoreCase(PrimaryOf(codeOf(language)), PrimaryOf(code))) return language;
  }
  return std::nullopt;
}

std::string DefaultLanguage(const State& s) {
  const std::vector<std::string> locales = s.systemLocales ? *s.systemLocales : EnvironmentLocales();
  for (const std::string& locale : locales) {
    if (auto language = LanguageFor(s, locale)) return *language;
  }
  if (Available(s, kDefaultLanguage)) return kDefaultLanguage;
  const std::vector<std::string> offered = AvailableList(s);
  return offered.empty() ? std::string(kDefaultLanguage) : offered.front();
}

State& Loaded() {
  State& s = S();
  if (s.loaded) return s;
  // Set before the work, so a failed load is not repeated on each lookup.
  s.loaded = true;
  LoadLanguages(s);
  AddTableTo(s, kTermsPath);
  // Nothing is written to the preferences in this case, so a saved choice survives a missing
  // table.
  if (AvailableList(s).empty()) {
    Log::Error("Localization: no language is offered; texts show their keys");
    return s;
  }
  PrefStore& prefs = Prefs::Current();
  const std::string stored = prefs.GetString(kCurrentLanguageKey);
  if (!stored.empty() && Available(s, stored)) {
    s.current = stored;
    return s;
  }
  if (!stored.empty()) Log::Warning(Format("Localization: stored language {0} is no longer offered", stored));
  // The default is stored too, so a later change of the system language does
  // not move the game away from what its settings already show.
  s.current = DefaultLanguage(s);
  prefs.SetString(kCurrentLanguageKey, s.current);
  return s;
}

void NotifyChange(State& s) {
  // Raised before the calls, so a listener that reads Version sees the new value.
  ++s.version;
  // A listener may add or remove listeners (a label switched off by another
  // one's change): walk a snapshot of the ids and skip the ones gone since.
  std::vector<ListenerId> ids;
  ids.reserve(s.listeners.size());
  for (const auto& entry : s.listeners) ids.push_back(entry.first);
  for (const ListenerId id : ids) {
    const auto it = s.listeners.find(id);
    if (it == s.listeners.end()) continue;
    // Called through a copy, since a listener that removes itself would otherwise destroy the
    // function while it runs.
    const std::function<void()> listener = it->second;
    listener();
  }
}

}  // namespace

const std::string& CurrentLanguage() { return Loaded().current; }

bool SetCurrentLanguage(const std::string& language) {
  State& s = Loaded();
  if (!Available(s, language)) {
    Log::Warning(Format("Localization: language {0} is not offered; keeping {1}", language, s.current));
    return false;
  }
  const bool changed = s.current != language;
  s.current = language;
  Prefs::Current().SetString(kCurrentLanguageKey, language);
  if (changed) NotifyChange(s);
  return true;
}

std::vector<std::string> Languages() { return AvailableList(Loaded()); }

bool IsLanguageAvailable(std::string_view language) { return Available(Loaded(), language); }

// Does not ask whether the language is offered, so a disabled column can still be read. An empty
// cell counts as missing, the same as a short row or an unknown key.
std::optional<std::string> Find(std::string_view key, std::string_view language) {
  const State& s = Loaded();
  const auto term = s.terms.find(key);
  const auto col = ColumnOf(s, language);
  if (term == s.terms.end() || !col || *col >= term->second.size() || term->second[*col].empty()) {
    return std::nullopt;
  }
  return term->second[*col];
}

// Falls back to the key itself, not to another language.
std::string Translate(std::string_view key) {
  const State& s = Loaded();
  return Find(key, s.current).value_or(std::string(key));
}

bool HasTerm(std::string_view key) {
  const State& s = Loaded();
  return s.terms.find(key) != s.terms.end();
}

bool AddTable(const std::string& path) {
  // Loading first gives the main table's definitions precedence over those added here. The current
  // language is not chosen again, even if the new table brings more.
  State& s = Loaded();
  if (!AddTableTo(s, path)) return false;
  NotifyChange(s);
  return true;
}

ListenerId AddChangeListener(std::function<void()> listener) {
  // Ids are never reused, not even across a reset: a label that outlived one
  // must not remove a newer label's listener with its old id.
  static ListenerId next = 1;
  const ListenerId id = next++;
  S().listeners.emplace(id, std::move(listener));
  return id;
}

void RemoveChangeListener(ListenerId id) { S().listeners.erase(id); }

std::uint64_t Version() { return S().version; }

std::optional<std::string> LanguageForLocale(std::string_view locale) { return LanguageFor(Loaded(), locale); }

// Read when a load finds no usable stored language, so it has to be called before the first use
// that loads.
void SetSystemLocales(std::vector<std::string> locales) { S().systemLocales = std::move(locales); }

}  // namespace engine::Localization
