#pragma once
// One row per world of the world table. World numbers beyond the table reuse
// the rows from the first upward.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "refdata/RefRow.h"

namespace pinloop {

enum class FactoryType : std::int32_t { A = 1, B = 2, C = 3 };
std::string_view EnumName(FactoryType value);
std::span<const FactoryType> EnumMembers(FactoryType);

class RefFactory : public RefRow<RefFactory> {
 public:
  int Index = 0;
  std::string PrefabName;
  pinloop::FactoryType FactoryType = pinloop::FactoryType::A;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int _line) override;

  // The table world that world facID takes its rows from: 1..N for any facID.
  static int Loop2RealFacID(int facID);
  // The row of world facID; beyond the table a fresh copy of the looped row
  // carrying Index = facID. Nothing (and an error) when there is no row.
  static std::optional<RefFactory> GetRef(int facID);
};

}  // namespace pinloop
