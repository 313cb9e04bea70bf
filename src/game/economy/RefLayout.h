#pragma once
// One row per track layout level of a world: the track model and how many
// runners and pins it holds. Worlds beyond the table reuse the looped world's
// rows; levels do not loop.

#include <optional>
#include <string>
#include <string_view>

#include "refdata/RefRow.h"

namespace pinloop {

class RefLayout : public RefRow<RefLayout> {
 public:
  int LayoutID = 0;
  int FactoryID = 0;
  int Level = 0;
  std::string PrefabName;
  int HeroMaxNum = 0;
  int PinMaxNum = 0;
  float SplineLength = 0;

  std::string_view GetFirstKeyName() const override { return "LayoutID"; }
  void LoadByLine(const TableRow& _value, int _line) override;

  // The highest level of any row: the one layout level cap of every world. 0 with an empty table.
  static int MaxRefLayoutLevel();
  // A row of another world comes back as a copy carrying the asked facID.
  static std::optional<RefLayout> GetByKeys(int facID, int level);
};

}  // namespace pinloop
