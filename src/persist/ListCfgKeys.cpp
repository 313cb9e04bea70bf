/*
 * Stores each list as one string and rebuilds it on load. Saving joins the elements' texts, and
 * loading splits at the same separator; the two number lists share LoadNumbers and differ there
 * only in the parser they pass. SaveVal and LoadVal of a class must agree on the separator, or
 * stored lists no longer read back.
 */
#include "persist/ListCfgKeys.h"

#include <optional>
#include <string_view>

#include "engine/NumberText.h"
#include "persist/LocalSave.h"

namespace pinloop {

namespace {

template <typename T, typename ToText>
std::string Join(const std::vector<T>& items, std::string_view separator, ToText toText) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += toText(items[i]);
  }
  return text;
}

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  // The pieces are views into the text, so the caller's string must outlive them. Two separators
  // give three pieces, and an empty text gives one empty piece.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size()) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

template <typename T, typename Parse>
std::vector<T> LoadNumbers(const std::string& key, const std::vector<T>& defaultVal, Parse parse) {
  if (!LocalSave::HasKey(key)) return defaultVal;
  // Kept in a local because Split returns views into it.
  const std::string text = LocalSave::GetString(key);
  if (engine::TrimSpaces(text).empty()) return defaultVal;
  std::vector<T> items;
  for (const std::string_view piece : Split(text, ",")) {
    // The text "3,x,5" gives 3 and 5. If no piece parses, the result is an empty list, not the
    // default.
    if (const std::optional<T> value = parse(piece)) items.push_back(*value);
  }
  return items;
}

}  // namespace

StrListCfgKey::StrListCfgKey(std::string key, std::vector<std::string> defalutVal)
    : CfgKey(std::move(key), std::move(defalutVal)) {
  // Called here because a virtual call from the base constructor would not reach this class's
  // LoadVal.
  LoadInitial();
}

void StrListCfgKey::SaveVal(const std::string& key, const std::vector<std::string>& val) {
  // The explicit reference return type avoids a copy of each string. Elements must not contain
  // ",,", since loading splits there.
  LocalSave::SetString(key, Join(val, ",,", [](const std::string& s) -> const std::string& { return s; }));
}

std::vector<std::string> StrListCfgKey::LoadVal(const std::string& key, const std::vector<std::string>& defaultVal) {
  if (!LocalSave::HasKey(key)) return defaultVal;
  const std::string text = LocalSave::GetString(key);
  std::vector<std::string> items;
  for (const std::string_view piece : Split(text, ",,")) items.emplace_back(piece);
  return items;
}

IntListCfgKey::IntListCfgKey(std::string key, std::vector<std::int32_t> defalutVal)
    : CfgKey(std::move(key), std::move(defalutVal)) {
  LoadInitial();
}

void IntListCfgKey::SaveVal(const std::string& key, const std::vector<std::int32_t>& val) {
  LocalSave::SetString(key, Join(val, ",", [](std::int32_t v) { return engine::FormatInt(v); }));
}

std::vector<std::int32_t> IntListCfgKey::LoadVal(const std::string& key, const std::vector<std::int32_t>& defaultVal) {
  return LoadNumbers(key, defaultVal, [](std::string_view piece) { return engine::ParseInt32(piece); });
}

DoubleListCfgKey::DoubleListCfgKey(std::string key, std::vector<double> defalutVal)
    : CfgKey(std::move(key), std::move(defalutVal)) {
  LoadInitial();
}

void DoubleListCfgKey::SaveVal(const std::string& key, const std::vector<double>& val) {
  // Uses the same 15-digit text as a single stored double, so more precise elements are rounded.
  LocalSave::SetString(key, Join(val, ",", [](double v) { return LocalSave::DoubleText(v); }));
}

std::vector<double> DoubleListCfgKey::LoadVal(const std::string& key, const std::vector<double>& defaultVal) {
  return LoadNumbers(key, defaultVal, [](std::string_view piece) { return engine::ParseDouble(piece); });
}

}  // namespace pinloop
