#pragma once
// Base of every reference row class. While a row object reads its row, the
// row is the static cursor `lineValue` and the cell accessors read from it.

#include <string>
#include <string_view>

#include "engine/EnumNames.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "refdata/TableRow.h"

namespace pinloop {

class RefBase {
 public:
  RefBase() = default;
  virtual ~RefBase() = default;
  RefBase(const RefBase&) = default;
  RefBase& operator=(const RefBase&) = default;
  RefBase(RefBase&&) = default;
  RefBase& operator=(RefBase&&) = default;

  // The row being read; null between rows. A row is read strictly one at a time.
  static const TableRow* lineValue;

  int line = 0;

  virtual std::string_view GetFirstKeyName() const { return "refbase"; }
  // Overrides call this first, then fill their fields with the accessors.
  virtual void LoadByLine(const TableRow& _value, int _line);
  // Namespace-qualified class name, for the messages about bad cells.
  virtual std::string_view GetFullTypeName() const { return engine::FullTypeName<RefBase>(); }

  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  template <engine::NamedEnum E>
  E GetEnum(std::string_view key) const;

 protected:
  // The cell, or null (with the missing-column error logged) when the column is absent.
  const std::string* FindCell(std::string_view key) const;
  void LogBadCell(std::string_view key, std::string_view text) const;
};

template <engine::NamedEnum E>
E RefBase::GetEnum(std::string_view key) const {
  const std::string* cell = FindCell(key);
  if (cell == nullptr || cell->empty()) return E{};
  if (const auto member = engine::EnumParse<E>(*cell, true)) return *member;
  engine::Log::Error(
      engine::Format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key, engine::TypeName<E>(), *cell));
  return E{};
}

}  // namespace pinloop
