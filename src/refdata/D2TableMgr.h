#pragma once
// Tab-separated reference tables: text -> parsed rows -> row objects.
//
// Text: lines are cut at line feeds (empty pieces dropped, so a blank line of
// a bare-LF file is not counted, while a CR-only piece is); the header is line
// `fieldLine`, data rows start at `contentLine`; a row's identity is its first
// piece as cut; cells are trimmed.

#include <climits>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"
#include "refdata/RefBase.h"
#include "refdata/TableRow.h"

namespace pinloop {

// Parsed rows by identity, kept in file order.
struct ParsedTable {
  std::vector<std::pair<std::string, TableRow>> rows;
  std::unordered_map<std::string, std::size_t> index;  // identity -> position in rows

  std::size_t size() const { return rows.size(); }
  bool empty() const { return rows.empty(); }
  const TableRow* Find(const std::string& identity) const {
    const auto it = index.find(identity);
    return it == index.end() ? nullptr : &rows[it->second].second;
  }
};

// A row class's name without its first three characters, in lower case
// (RefUpgrade -> "upgrade"): the table's short name and default asset name.
template <typename TValue>
std::string RefShortName() {
  const std::string name = engine::TypeName<TValue>();
  std::string shortName = name.size() > 3 ? name.substr(3) : std::string();
  for (char& c : shortName) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return shortName;
}

// The key of a row from its key cell: decimal integers, text, or enumeration members.
template <typename TKey>
std::optional<TKey> ParseRefKey(const std::string& cell) {
  if constexpr (std::same_as<TKey, std::string>) {
    return cell;
  } else if constexpr (engine::NamedEnum<TKey>) {
    return engine::EnumParse<TKey>(cell, true);
  } else {
    static_assert(std::is_integral_v<TKey> && std::is_signed_v<TKey>, "unsupported key type");
    const std::optional<std::int64_t> value = engine::ParseInt64(cell);
    if (!value || *value < std::numeric_limits<TKey>::min() || *value > std::numeric_limits<TKey>::max()) {
      return std::nullopt;
    }
    return static_cast<TKey>(*value);
  }
}

class D2TableMgr {
 public:
  // No asset gives no rows.
  static ParsedTable LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine);
  static ParsedTable LoadTableByText(std::string_view tableName, std::string_view text, int fieldLine, int contentLine);

  // Every parsed row into a row object of `table`; rows that fail are logged and skipped.
  template <typename TKey, typename TValue>
  static bool LoadByTable(std::map<TKey, std::unique_ptr<TValue>>& table, const ParsedTable& tableInfo);

  // One row object from one row; the failure text, or nothing when it was stored.
  template <typename TKey, typename TValue>
  static std::optional<std::string> LoadGenericLineBySelf(std::map<TKey, std::unique_ptr<TValue>>& table,
                                                          const TableRow& row, int line);
};

template <typename TKey, typename TValue>
bool D2TableMgr::LoadByTable(std::map<TKey, std::unique_ptr<TValue>>& table, const ParsedTable& tableInfo) {
  const std::string shortName = RefShortName<TValue>();
  int counter = 3;
  for (const auto& entry : tableInfo.rows) {
    if (const auto failure = LoadGenericLineBySelf(table, entry.second, counter)) {
      engine::Log::Error(*failure);
      engine::Log::Error(
          engine::Format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", shortName, counter));
    }
    if (counter < INT_MAX) ++counter;
  }
  return true;
}

template <typename TKey, typename TValue>
std::optional<std::string> D2TableMgr::LoadGenericLineBySelf(std::map<TKey, std::unique_ptr<TValue>>& table,
                                                             const TableRow& row, int line) {
  static_assert(std::is_base_of_v<RefBase, TValue>, "row classes derive from RefBase");
  auto value = std::make_unique<TValue>();
  const std::string_view keyName = value->GetFirstKeyName();
  const std::string* cell = row.Find(keyName);
  if (cell == nullptr) {
    return engine::Format("{0}: key column {1} is missing", engine::TypeName<TValue>(), keyName);
  }
  std::optional<TKey> key = ParseRefKey<TKey>(*cell);
  if (!key) {
    return engine::Format("{0}: key column {1} holds \"{2}\", which is not a key", engine::TypeName<TValue>(), keyName,
                          *cell);
  }

  // The cursor must not outlive the row it points at.
  struct CursorReset {
    ~CursorReset() { RefBase::lineValue = nullptr; }
  } cursorReset;
  value->LoadByLine(row, line);

  auto [it, inserted] = table.try_emplace(std::move(*key));
  if (inserted || it->second == nullptr) {
    it->second = std::move(value);
  } else {
    // Assign in place: whoever holds the earlier row keeps a valid object.
    *it->second = std::move(*value);
  }
  return std::nullopt;
}

}  // namespace pinloop
