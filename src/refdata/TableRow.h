#pragma once
// One parsed row of a reference table: column name -> cell text. The rows of
// one table share their header, so a row costs one vector of cells.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pinloop {

// The column names of a table, with a lookup from name to position.
class TableHeader {
 public:
  explicit TableHeader(std::vector<std::string> names) : mNames(std::move(names)) {
    // A name given twice reads the later column.
    for (std::size_t i = 0; i < mNames.size(); ++i) mIndex.insert_or_assign(mNames[i], i);
  }
  std::size_t size() const { return mNames.size(); }
  const std::vector<std::string>& names() const { return mNames; }
  // The position of the column, or size() when there is none.
  std::size_t IndexOf(std::string_view name) const {
    const auto it = mIndex.find(name);
    return it == mIndex.end() ? mNames.size() : it->second;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::vector<std::string> mNames;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> mIndex;
};

class TableRow {
 public:
  TableRow() = default;
  // One cell per column; missing cells read as "".
  TableRow(std::shared_ptr<const TableHeader> columns, std::vector<std::string> cells)
      : mColumns(std::move(columns)), mCells(std::move(cells)) {
    mCells.resize(mColumns ? mColumns->size() : 0);
  }
  // A hand-made row: {{"Index", "1"}, {"Name", "a"}}.
  TableRow(std::initializer_list<std::pair<std::string_view, std::string_view>> cells) {
    std::vector<std::string> names;
    for (const auto& [column, cell] : cells) {
      names.emplace_back(column);
      mCells.emplace_back(cell);
    }
    mColumns = std::make_shared<const TableHeader>(std::move(names));
  }

  // The cell of the column, or null. A column name given twice reads the later column.
  const std::string* Find(std::string_view column) const {
    if (mColumns == nullptr) return nullptr;
    const std::size_t i = mColumns->IndexOf(column);
    return i < mCells.size() ? &mCells[i] : nullptr;
  }
  bool Contains(std::string_view column) const { return Find(column) != nullptr; }
  // "" for a column the row does not have.
  std::string_view At(std::string_view column) const {
    const std::string* cell = Find(column);
    return cell == nullptr ? std::string_view() : std::string_view(*cell);
  }

 private:
  std::shared_ptr<const TableHeader> mColumns;
  std::vector<std::string> mCells;
};

}  // namespace pinloop
