/*
 * Reads typed cells from the row that a shared static cursor points at. LoadByLine aims the cursor
 * and keeps the line number for error messages, so it has to run before the getters. Each getter
 * goes through FindCell, which logs a missing column, and then falls back to zero, empty text or
 * false.
 */
#include "refdata/RefBase.h"

#include "engine/NumberText.h"

namespace pinloop {

const TableRow* RefBase::lineValue = nullptr;

void RefBase::LoadByLine(const TableRow& _value, int _line) {
  lineValue = &_value;
  line = _line;
}

const std::string* RefBase::FindCell(std::string_view key) const {
  if (lineValue != nullptr) {
    if (const std::string* cell = lineValue->Find(key)) return cell;
  }
  LogBadCell(key, "");
  return nullptr;
}

void RefBase::LogBadCell(std::string_view key, std::string_view text) const {
  engine::Log::Error(engine::Format("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", GetFullTypeName(), line, key, text));
}

int RefBase::GetInt(std::string_view key) const {
  const std::string* cell = FindCell(key);
  if (cell == nullptr) return 0;
  // Text that does not parse gives 0 as well, so a caller cannot tell it from a real 0.
  return engine::ParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* cell = FindCell(key);
  if (cell == nullptr) return 0;
  return engine::ParseFloat(*cell).value_or(0.0F);
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* cell = FindCell(key);
  return cell == nullptr ? std::string() : *cell;
}

bool RefBase::GetBool(std::string_view key) const {
  const std::string* cell = FindCell(key);
  // An empty cell is a plain false with no bad-cell message; text such as "1" is logged and also
  // reads as false.
  if (cell == nullptr || cell->empty()) return false;
  if (engine::EqualsIgnoreCase(*cell, "true")) return true;
  if (!engine::EqualsIgnoreCase(*cell, "false")) LogBadCell(key, *cell);
  return false;
}

}  // namespace pinloop
