/*
 * Turns raw table text into a ParsedTable in one forward pass. LoadTable unwraps the asset and
 * LoadTableByText does the work: it slices lines as views into the text, builds one shared header
 * from the field line, then stores each accepted data line under its identity. A bad data line is
 * logged and skipped, but a data line reached before the header ends the parse with no rows.
 */
#include "refdata/D2TableMgr.h"

#include <cstdint>

namespace pinloop {
namespace {

// Calls `piece` for every piece of `text` between separators, empty pieces included.
template <typename Fn>
void ForEachPiece(std::string_view text, char separator, Fn&& piece) {
  // Text with n separators gives n + 1 pieces, so even empty text yields one and a caller can
  // count on a first piece.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      piece(text.substr(start));
      return;
    }
    piece(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

ParsedTable D2TableMgr::LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine) {
  if (tableText == nullptr) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view text, int fieldLine,
                                        int contentLine) {
  ParsedTable table;
  std::shared_ptr<const TableHeader> fields;
  std::vector<std::string_view> pieces;
  // Wide, so no input can overflow the count.
  std::int64_t lineNumber = 0;
  std::size_t start = 0;

  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view lineText = text.substr(start, end - start);
    start = end + 1;
    if (lineText.empty()) continue;  // an empty piece is not a line
    ++lineNumber;
    if (engine::TrimSpaces(lineText).empty()) continue;

    if (lineNumber == fieldLine) {
      std::vector<std::string> names;
      ForEachPiece(lineText, '\t', [&](std::string_view name) { names.emplace_back(engine::TrimSpaces(name)); });
      fields = std::make_shared<const TableHeader>(std::move(names));
      continue;
    }
    if (lineNumber < contentLine) continue;

    if (fields == nullptr) {
      engine::Log::Error(engine::Format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, tableName));
      break;
    }
    pieces.clear();
    ForEachPiece(lineText, '\t', [&](std::string_view piece) { pieces.push_back(piece); });
    if (pieces.size() <= 1 && fields->size() > 1) {
      engine::Log::Error(engine::Format("这是一个空行,表:{0} , 行:{1}", tableName, lineNumber));
      continue;
    }

    std::string identity(pieces.front());
    if (table.index.contains(identity)) {
      engine::Log::Error(engine::Format("An item with the same key has already been added. 表:{0} , 键:{1} , 行:{2}",
                                        tableName, identity, lineNumber));
      continue;
    }
    std::vector<std::string> cells;
    cells.reserve(fields->size());
    // Surplus pieces are dropped here; the TableRow constructor pads a short line with empty
    // cells.
    for (std::size_t i = 0; i < fields->size() && i < pieces.size(); ++i)
      cells.emplace_back(engine::TrimSpaces(pieces[i]));
    TableRow row(fields, std::move(cells));
    // rows.size() is the position the row is about to take. The identity is copied here first,
    // because the next statement moves it away.
    table.index.emplace(identity, table.rows.size());
    table.rows.emplace_back(std::move(identity), std::move(row));
  }
  return table;
}

}  // namespace pinloop
